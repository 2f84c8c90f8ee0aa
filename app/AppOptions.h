#pragma once

// What a user or a test chose on the command line. Paths left empty take their defaults when the
// app starts (the data folder from SDL's preference path, the save and cloud folders inside it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
    int windowWidth = 540; // window size in screen points; portrait by default
    int windowHeight = 960;
    std::filesystem::path
        contentFolder;                // authored content (levels, configuration); default: the build's data/
    std::filesystem::path dataFolder; // what the game writes (settings, analytics); default: SDL's pref path
    std::filesystem::path saveFolder; // the device save; default: <data>/save
    std::filesystem::path
        cloudFolder;      // the games service's "cloud" (may be a synced folder); default: <data>/cloud
    std::string language; // a language code overriding the device locale; empty: the device's
    std::optional<std::uint32_t> seed; // the random seed; none: from the clock
    int frames = 0;                    // run this many frames and quit; 0: until the window closes
    std::filesystem::path screenshot;  // write the last frame here as PNG
    bool autoplay = false;             // play every level by its recorded solution
    int fromNotification = -1;         // start as if local notification N had been tapped; -1: none
    bool stats = false;                // print frame-time percentiles and peak memory at exit
    bool softwareRenderer = false;     // never try an accelerated renderer
    int startLevel = 1;                // the demo board's first level, 1-based over the package list
    // Draw the atlas's pictures into this PNG contact sheet and quit, without starting the game.
    std::filesystem::path atlasSheet;
    std::string atlasFilter; // only the pictures whose names start with this; empty: all
};
