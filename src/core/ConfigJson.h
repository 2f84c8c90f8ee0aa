#pragma once

// The configuration assets as JSON under data/config/: the game configuration (GameConfig) and the
// ring look-up (GameRingConfigContainer). The loaders check what the board relies on and, for a
// missing or bad file, log one line naming the file and the field and give the built-in defaults
// (the shipped values), so the game always starts.
//
// Checked: sections 1..360; snap and lock thresholds 0 up to half a section (a larger snap threshold
// would decide releases before rounding does); fill in (0, 1]; connection height in (0, 1000];
// colour channels in 0..1; the package list index not negative; the look-up's array sizes (28, 7),
// non-empty ring pictures and an influence ratio in 0..1.

#include <string>
#include <string_view>

#include "core/GameConfig.h"
#include "core/GameRingConfigContainer.h"

class ConfigJson {
public:
    static constexpr const char* c_strGameConfigPath = "config/game_config.json";
    static constexpr const char* c_strRingConfigPath = "config/ring_config.json";

    static std::string WriteGameConfig(const GameConfig& config);
    static std::string WriteRingConfig(const GameRingConfigContainer& config);

    // True and `out` filled, or false with `out` untouched and the message in `error`. Members the
    // text lacks keep the values `out` had.
    static bool ReadGameConfig(std::string_view text, std::string_view fileName, GameConfig& out,
                               std::string& error);
    static bool ReadRingConfig(std::string_view text, std::string_view fileName, GameRingConfigContainer& out,
                               std::string& error);

    // "" or "<field>: <what is wrong>".
    static std::string CheckGameConfig(const GameConfig& config);
    static std::string CheckRingConfig(const GameRingConfigContainer& config);

    // From the data folder; the built-in defaults, with an error line, when the file is missing or bad.
    static GameConfig LoadGameConfig(std::string_view relativePath = c_strGameConfigPath);
    static GameRingConfigContainer LoadRingConfig(std::string_view relativePath = c_strRingConfigPath);
};
