// The orbitra executable. Until the desktop window lands it runs the game's world headless for a
// few seconds of frames and reports what it did, so the launch path is exercised end to end.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "flow/GameInfo.h"

int main(int argc, char** argv)
{
    int frames = 180;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "orbitra " << GameInfo::Version() << " (headless runtime; the window comes later)\n"
                      << "  --frames N   run N frames (default 180) and quit\n";
            return 0;
        }
    }
    engine::Log::Info(std::string("Orbitra ") + GameInfo::Version() + ": running the headless runtime (no window yet)");
    engine::Runtime runtime;
    runtime.Step(frames);
    engine::Log::Info("Ran " + std::to_string(runtime.GetWorld().GetTime().FrameCount()) + " frames, " +
                      std::to_string(runtime.GetWorld().GetTime().RealtimeSinceStartup()) + " s of game time");
    return 0;
}
