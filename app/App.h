#pragma once

// The desktop app: opens the window, paints the art, starts the sound, and runs the frame loop of
// the engine until the window closes, the frame budget of --frames is spent or --autoplay is done.
// With --atlas-sheet it only draws the art into a contact sheet and returns.
//
// One frame, in order:
//   1. window events -> the engine's input (and the autoplayer's pointer, with --autoplay)
//   2. World::BeginFrame(dt): input routing, updates, routines, tweens
//   3. audio sources -> mixer channels
//   4. draw the world; on the last frame with --screenshot, write it to a PNG
//   5. present
//   6. World::EndFrame(): end-of-frame routines, deferred destruction, a pending scene load

#include <chrono>

#include "AppOptions.h"

class App {
public:
    App(AppOptions options, std::chrono::steady_clock::time_point processStart);

    // Runs the game; returns the process's exit code.
    int Run();

private:
    // --atlas-sheet: no window, no game; the exit code.
    int RunAtlasSheet();

    AppOptions m_options;
    std::chrono::steady_clock::time_point m_start;
};
