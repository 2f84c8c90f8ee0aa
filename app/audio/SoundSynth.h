#pragma once

// Makes every sound of the game by synthesis, so nothing has to be recorded or licensed: the
// ambient music loop, the eight ring loops in their three families (0-1 a warm hum, 2-4 a bright
// shimmer, 5-7 an airy whoosh), the three win chimes and the button click. Loops are built from
// partials that complete whole cycles within the loop, so they repeat without a click.
//
// Names match the sound service's clips: "music", "ring_loop_0".."ring_loop_7", "win_0".."win_2",
// "click". Pure computation: safe to run on a worker thread.

#include <atomic>
#include <string>
#include <vector>

#include "SynthClip.h"

class SoundSynth {
public:
    static std::vector<std::string> Names();
    // The clip of that name; an unknown name gives a short soft beep (and `known` false).
    static SynthClip Make(const std::string& name, int sampleRate, bool& known);
    // The same, giving up soon after `stop` is set (from any thread): what it returns then is
    // unfinished and only fit to be thrown away.
    static SynthClip Make(const std::string& name, int sampleRate, bool& known,
                          const std::atomic<bool>* stop);
    static std::vector<SynthClip> MakeAll(int sampleRate);
};
