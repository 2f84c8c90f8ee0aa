#pragma once

// A sound as the game names it. The game never holds samples: the desktop front end synthesises a
// chunk for every clip name at start-up and plays it when an audio source asks for that name.

#include <string>
#include <utility>

namespace engine {

struct AudioClip {
    // The sound's name in the front end's sound bank ("ring_loop_3"); empty means no clip.
    std::string name;
    // Length in seconds when it is known, else 0. A source plays a non-looping clip of known
    // length to its end and then stops by itself; one of unknown length plays until stopped.
    float length = 0.0f;

    AudioClip() = default;
    explicit AudioClip(std::string clipName, float seconds = 0.0f)
        : name(std::move(clipName)), length(seconds)
    {
    }

    bool IsValid() const { return !name.empty(); }
    bool HasKnownLength() const { return length > 0.0f; }
    bool operator==(const AudioClip&) const = default;
};

} // namespace engine
