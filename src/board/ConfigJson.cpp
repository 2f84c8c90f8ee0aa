/*
 * Reads, checks and writes two configuration records, the game configuration and the ring look-up,
 * as JSON. Both share the templates Write, Read and Load, and differ only in the check function
 * and the wording passed in. Loading goes from the resource text through Read, which parses and
 * then checks, and falls back to a default-constructed record with a logged error. A check returns
 * an empty string for a good record, otherwise the first fault found, beginning with the field's
 * name.
 */
#include "board/ConfigJson.h"

#include <cmath>
#include <exception>
#include <optional>

#include "board/ArrayJsonCodec.h"
#include "board/ReadableJson.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Uses the JSON writer's own float conversion, so messages show a number as JSON text would.
std::string Number(float value)
{
    return engine::OrderedJson(engine::detail::FloatForJson(value)).dump();
}

std::string CheckColor(const engine::Color& color, const std::string& field)
{
    const float channels[] = {color.r, color.g, color.b, color.a};
    const char* names[] = {"r", "g", "b", "a"};
    // The range test is written as a negation so that NaN, which fails every comparison, is
    // rejected too. The float checks further down use the same form.
    for (int i = 0; i < 4; ++i)
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f))
            return field + "." + names[i] + ": " + Number(channels[i]) +
                   " is outside 0..1 (colour channels are fractions)";
    return {};
}

// An exception while converting or dumping ends here as a log line and an empty string, so an
// empty result means that nothing was written.
template <class T> std::string Write(const T& record, const char* what)
{
    try {
        return ReadableJson::Dump(engine::ToJson(record));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not write ") + what + ": " + e.what());
        return {};
    }
}

template <class T, class Check>
bool Read(std::string_view text, std::string_view fileName, T& out, std::string& error, Check check)
{
    try {
        // Work happens on a copy of `out`, not on a blank record: whatever the parse leaves unset
        // keeps the caller's value, and a failed parse or check leaves `out` as it was.
        T candidate = out;
        if (const engine::JsonReadResult read = engine::FromJsonText(text, candidate); !read) {
            error = std::string(fileName) + ": " + read.error;
            return false;
        }
        if (const std::string fault = check(candidate); !fault.empty()) {
            error = std::string(fileName) + ": " + fault;
            return false;
        }
        // Reached only when both the parse and the check have passed.
        out = std::move(candidate);
        return true;
    } catch (const std::exception& e) {
        error = std::string(fileName) + ": could not be read: " + e.what();
        return false;
    }
}

// The default-constructed T is the built-in configuration. Because Read leaves its target alone on
// failure, the same `config` can be returned whether the file was good, bad or missing.
template <class T, class ReadFn> T Load(std::string_view relativePath, const char* what, ReadFn read)
{
    T config;
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    if (!text) {
        engine::Log::Error("[Config] " + std::string(relativePath) +
                           ": missing or unreadable; using the built-in " + what);
        return config;
    }
    std::string error;
    // The error already starts with the file name, which Read puts there; the branch for a missing
    // file has to add the path itself.
    if (!read(*text, relativePath, config, error))
        engine::Log::Error("[Config] " + error + "; using the built-in " + what);
    return config;
}

} // namespace

std::string ConfigJson::CheckGameConfig(const GameConfig& config)
{
    // This must come first, since the next step divides by the section count.
    if (config.m_nNoOfRingSections < 1 || config.m_nNoOfRingSections > 360)
        return "m_nNoOfRingSections: " + std::to_string(config.m_nNoOfRingSections) + " is outside 1..360";
    // A section spans 360 / n degrees, so half of one is 180 / n. With 36 sections that is 5
    // degrees: a snap or lock threshold of 4.9 passes and 5 is refused.
    const float fHalfSection = 180.0f / static_cast<float>(config.m_nNoOfRingSections);
    if (!(config.m_fSectionFill > 0.0f && config.m_fSectionFill <= 1.0f))
        return "m_fSectionFill: " + Number(config.m_fSectionFill) + " is outside (0, 1]";
    if (!(config.m_fConnectionHeight > 0.0f && config.m_fConnectionHeight <= 1000.0f))
        return "m_fConnectionHeight: " + Number(config.m_fConnectionHeight) + " is outside (0, 1000]";
    if (!(config.m_fSnapThresh >= 0.0f && config.m_fSnapThresh < fHalfSection))
        return "m_fSnapThresh: " + Number(config.m_fSnapThresh) + " is not below half a section (" +
               Number(fHalfSection) + " degrees)";
    if (!(config.m_fLockThresh >= 0.0f && config.m_fLockThresh < fHalfSection))
        return "m_fLockThresh: " + Number(config.m_fLockThresh) + " is not below half a section (" +
               Number(fHalfSection) + " degrees)";
    // Only the lower bound can be tested here, because the check sees the configuration and not
    // the package lists the index selects from.
    if (config.m_nCurrentPackageContainer < 0)
        return "m_nCurrentPackageContainer: " + std::to_string(config.m_nCurrentPackageContainer) +
               " is negative";
    if (std::string fault = CheckColor(config.m_connectionMadeColor, "m_connectionMadeColor"); !fault.empty())
        return fault;
    return CheckColor(config.m_connectionColor, "m_connectionColor");
}

std::string ConfigJson::CheckRingConfig(const GameRingConfigContainer& config)
{
    if (!(config.m_fGreenRingInfluenceRatio >= 0.0f && config.m_fGreenRingInfluenceRatio <= 1.0f))
        return "m_fGreenRingInfluenceRatio: " + Number(config.m_fGreenRingInfluenceRatio) +
               " is outside 0..1";
    // Empty lists pass, as neither loop then runs. Sprite names are only tested for being
    // non-empty, not for whether such a sprite exists.
    for (std::size_t i = 0; i < config.m_ringConfigSprites.size(); ++i) {
        const GameRingConfig& entry = config.m_ringConfigSprites[i];
        const std::string name = "m_ringConfigSprites[" + std::to_string(i) + "]";
        if (entry.m_lockedSkin.empty()) return name + ".m_lockedSkin: empty sprite name";
        if (entry.m_litSkin.empty()) return name + ".m_litSkin: empty sprite name";
    }
    for (std::size_t i = 0; i < config.m_ringColor.size(); ++i)
        if (std::string fault = CheckColor(config.m_ringColor[i], "m_ringColor[" + std::to_string(i) + "]");
            !fault.empty())
            return fault;
    return {};
}

std::string ConfigJson::WriteGameConfig(const GameConfig& config)
{
    return Write(config, "the game configuration");
}

std::string ConfigJson::WriteRingConfig(const GameRingConfigContainer& config)
{
    return Write(config, "the ring look-up");
}

bool ConfigJson::ReadGameConfig(std::string_view text, std::string_view fileName, GameConfig& out,
                                std::string& error)
{
    if (!Read(text, fileName, out, error, CheckGameConfig)) return false;
    // Levels store their cuts for the shipped fill (GameConfig::s_fCutRotateRatio); another fill
    // moves every cut a built level shows.
    const float fOffset = (1.0f - out.m_fSectionFill) * 360.0f * 0.5f;
    // A fill of 0.95 leaves 0.05 of 360 degrees, and half of that is 9 degrees; a fill of 0.9
    // gives 18 and is reported. The tolerance absorbs float rounding. A mismatch is only a
    // warning: the record is already in `out` and the read still succeeds.
    if (std::fabs(fOffset - GameConfig::s_fCutRotateRatio) > 1e-4f)
        engine::Log::Warning("[Config] " + std::string(fileName) +
                             ": m_fSectionFill: " + Number(out.m_fSectionFill) +
                             " does not match the cut offset levels are stored with (" +
                             Number(GameConfig::s_fCutRotateRatio) + " degrees, fill 0.95)");
    return true;
}

bool ConfigJson::ReadRingConfig(std::string_view text, std::string_view fileName,
                                GameRingConfigContainer& out, std::string& error)
{
    return Read(text, fileName, out, error, CheckRingConfig);
}

GameConfig ConfigJson::LoadGameConfig(std::string_view relativePath)
{
    // Loading through ReadGameConfig rather than the bare template means that a file's fill gets
    // the cut-offset warning here too.
    return Load<GameConfig>(relativePath, "game configuration", ReadGameConfig);
}

GameRingConfigContainer ConfigJson::LoadRingConfig(std::string_view relativePath)
{
    return Load<GameRingConfigContainer>(relativePath, "ring look-up", ReadRingConfig);
}
