#pragma once

// Reads AppOptions from the command line with CLI11. `--help` lists every option.

#include <optional>
#include <string>

#include "AppOptions.h"

class AppOptionsParser {
public:
    // The options, or none when the program should exit at once with `exitCode` (after --help, or
    // a bad option, whose message has then been printed).
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};
