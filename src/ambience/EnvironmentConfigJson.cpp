/*
 * Converts the backdrop asset to and from JSON text and admits only a record that passes its own
 * consistency check. Load hands Read to the engine's file loader together with a fallback value,
 * and Read hands Check to the engine's record reader, so parsing and checking form one step with a
 * single error text. Check returns a fault as text, and an empty string means the record is valid.
 * The Vec3 codec at the top serves the position lists and the planet layouts alike.
 */
#include "ambience/EnvironmentConfigJson.h"

#include <utility>

#include "engine/JsonConfigFile.h"

engine::OrderedJson engine::JsonCodec<engine::Vec3>::Write(const Vec3& value)
{
    OrderedJson object = OrderedJson::object();
    object["x"] = JsonCodec<float>::Write(value.x);
    object["y"] = JsonCodec<float>::Write(value.y);
    object["z"] = JsonCodec<float>::Write(value.z);
    return object;
}

// Members are read straight into the caller's vector, so a failure partway can leave it partly
// changed. A caller that needs all or nothing must read into a temporary, as
// EnvironmentConfigJson::Read does.
bool engine::JsonCodec<engine::Vec3>::Read(const OrderedJson& json, Vec3& value, JsonReadContext& context)
{
    if (!json.is_object()) return context.TypeMismatch("object", json);
    detail::FieldReader reader(json, context);
    reader("x", value.x);
    reader("y", value.y);
    reader("z", value.z);
    return reader.Ok();
}

namespace {

// Indexed("m_bkgOrder", 3) gives "m_bkgOrder[3]", the form in which fault messages name a list
// entry.
std::string Indexed(const char* field, std::size_t index)
{
    return std::string(field) + "[" + std::to_string(index) + "]";
}

std::string CheckBackground(const BackgroundConfig& background, const std::string& name)
{
    // Each name is paired with a pointer, so no string is copied. A picture member added to
    // BackgroundConfig needs a row here too, otherwise its empty name passes the check.
    const std::pair<const char*, const std::string*> pictures[] = {{"m_background", &background.m_background},
                                                                   {"m_saturn", &background.m_saturn},
                                                                   {"m_moon", &background.m_moon},
                                                                   {"m_jupiter", &background.m_jupiter},
                                                                   {"m_bigPlanet", &background.m_bigPlanet},
                                                                   {"m_meteorite", &background.m_meteorite},
                                                                   {"m_ufo", &background.m_ufo}};
    // The first empty name in table order is reported, for example "m_backgrounds[1].m_moon: empty
    // picture name".
    for (const auto& [field, picture] : pictures)
        if (picture->empty()) return name + "." + field + ": empty picture name";
    return engine::CheckColorFractions(background.m_starColor, name + ".m_starColor");
}

} // namespace

std::string EnvironmentConfigJson::Check(const EnvironmentConfig& config)
{
    if (config.m_backgrounds.empty()) return "m_backgrounds: no background (at least one is needed)";
    for (std::size_t i = 0; i < config.m_backgrounds.size(); ++i)
        if (std::string fault = CheckBackground(config.m_backgrounds[i], Indexed("m_backgrounds", i));
            !fault.empty())
            return fault;
    if (config.m_bkgObjectsPresets.empty())
        return "m_bkgObjectsPresets: no planet layout (at least one is needed)";
    if (config.m_shootingStarPreset.empty())
        return "m_shootingStarPreset: no start position (at least one is needed)";
    if (config.m_ufoPreset.size() < 2)
        return "m_ufoPreset: " + std::to_string(config.m_ufoPreset.size()) +
               " points; two are needed (opposite corners of the start area)";
    if (config.m_meteoritePreset.size() < 2)
        return "m_meteoritePreset: " + std::to_string(config.m_meteoritePreset.size()) +
               " points; two are needed (opposite corners of the start area)";
    // The list is known to be non-empty here, so count is at least 1 and the range in the message
    // below is never 0..-1. With three backgrounds, entries 0 to 2 pass and 3 is reported. An
    // empty m_bkgOrder passes as well.
    const int count = static_cast<int>(config.m_backgrounds.size());
    for (std::size_t i = 0; i < config.m_bkgOrder.size(); ++i)
        if (const int index = config.m_bkgOrder[i]; index < 0 || index >= count)
            return Indexed("m_bkgOrder", i) + ": " + std::to_string(index) +
                   " is not a background index (0.." + std::to_string(count - 1) + ")";
    return {};
}

std::string EnvironmentConfigJson::Write(const EnvironmentConfig& config)
{
    return engine::WriteReadableRecord(config, "the space backdrop configuration");
}

bool EnvironmentConfigJson::Read(std::string_view text, std::string_view fileName, EnvironmentConfig& out,
                                 std::string& error)
{
    // From an empty asset rather than from `out`: a file that lacks a list fails its check instead
    // of quietly keeping the built-in one.
    EnvironmentConfig candidate;
    if (!engine::ReadCheckedRecord(text, fileName, candidate, error, Check)) return false;
    out = std::move(candidate);
    return true;
}

EnvironmentConfig EnvironmentConfigJson::Load(std::string_view relativePath)
{
    // The fallback is an ordinary argument, so BuiltIn() is built on each call, even when the file
    // turns out to be good.
    return engine::LoadCheckedRecord(relativePath, "space backdrop", Read, EnvironmentConfig::BuiltIn());
}
