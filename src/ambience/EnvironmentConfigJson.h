#pragma once

// The space backdrop asset (EnvironmentConfig) as JSON, data/config/environment_config.json. The
// loader checks what the backdrop's code relies on and, for a missing or bad file, logs one line
// naming the file and the field and gives EnvironmentConfig::BuiltIn(), so the game always has a
// backdrop.
//
// Checked: at least one background, every picture name of a background non-empty and its star
// colour's channels in 0..1; at least one planet layout; at least one shooting-star start; at
// least two points (the corners) in each of the UFO and meteorite lists; every m_bkgOrder entry a
// valid background index. Reading starts from an empty asset, so a file that lacks a list fails the
// check of that list.

#include <string>
#include <string_view>

#include "ambience/EnvironmentConfig.h"
#include "engine/JsonRecord.h"

// 3D points as {"x", "y", "z"}; a member the text lacks keeps its value.
template <> struct engine::JsonCodec<engine::Vec3> {
    static OrderedJson Write(const Vec3& value);
    static bool Read(const OrderedJson& json, Vec3& value, JsonReadContext& context);
};

class EnvironmentConfigJson {
public:
    static constexpr const char* c_strPath = "config/environment_config.json";

    static std::string Write(const EnvironmentConfig& config);

    // True and `out` filled, or false with `out` untouched and "<file>: <field>: <what is wrong>"
    // in `error`.
    static bool Read(std::string_view text, std::string_view fileName, EnvironmentConfig& out,
                     std::string& error);

    // "" or "<field>: <what is wrong>".
    static std::string Check(const EnvironmentConfig& config);

    // From the data folder; EnvironmentConfig::BuiltIn(), with an error line, when the file is
    // missing or bad.
    static EnvironmentConfig Load(std::string_view relativePath = c_strPath);
};
