/*
 * Turns the two configuration records into JSON text and back, and refuses values outside their
 * allowed ranges. A load passes through the matching Read method, which hands its Check method to
 * the shared record reader. Each Check stops at the first fault and returns its message, or an
 * empty string when the record passes. Reading the game configuration adds one more comparison,
 * which only warns.
 */
#include "core/ConfigJson.h"

#include <cmath>

#include "core/ArrayJsonCodec.h"
#include "engine/JsonConfigFile.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace {

// std::to_string would print six decimals for each float, so the messages use the JSON number
// helper instead.
std::string Number(float value)
{
    return engine::JsonNumberText(value);
}

} // namespace

std::string ConfigJson::CheckGameConfig(const GameConfig& config)
{
    // This test comes first because the next step divides by the section count, and both
    // thresholds are measured against the result.
    if (config.m_nNoOfRingSections < 1 || config.m_nNoOfRingSections > 360)
        return "m_nNoOfRingSections: " + std::to_string(config.m_nNoOfRingSections) + " is outside 1..360";
    // Eight sections give 22.5 degrees, so the default thresholds of 10 and 5 pass; 20 sections
    // give 9, and a snap threshold of 10 is refused.
    const float fHalfSection = 180.0f / static_cast<float>(config.m_nNoOfRingSections);
    // The float tests here are written as a negated "in range" so that NaN, which fails each
    // comparison, is refused too. Turning one into "below or above" would let NaN through.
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
    // Only the lower bound can be tested here, as the record does not know how many package lists
    // exist. GameConfig::OnRemoteConfigFetched tests the upper bound for remote values once it has
    // been told the count.
    if (config.m_nCurrentPackageContainer < 0)
        return "m_nCurrentPackageContainer: " + std::to_string(config.m_nCurrentPackageContainer) +
               " is negative";
    if (std::string fault =
            engine::CheckColorFractions(config.m_connectionMadeColor, "m_connectionMadeColor");
        !fault.empty())
        return fault;
    // The last check's result is the method's result: empty means the whole record passed.
    return engine::CheckColorFractions(config.m_connectionColor, "m_connectionColor");
}

std::string ConfigJson::CheckRingConfig(const GameRingConfigContainer& config)
{
    if (!(config.m_fGreenRingInfluenceRatio >= 0.0f && config.m_fGreenRingInfluenceRatio <= 1.0f))
        return "m_fGreenRingInfluenceRatio: " + Number(config.m_fGreenRingInfluenceRatio) +
               " is outside 0..1";
    for (std::size_t i = 0; i < config.m_ringConfigSprites.size(); ++i) {
        const GameRingConfig& entry = config.m_ringConfigSprites[i];
        const std::string name = "m_ringConfigSprites[" + std::to_string(i) + "]";
        if (entry.m_lockedSkin.empty()) return name + ".m_lockedSkin: empty sprite name";
        if (entry.m_litSkin.empty()) return name + ".m_litSkin: empty sprite name";
    }
    for (std::size_t i = 0; i < config.m_ringColor.size(); ++i)
        if (std::string fault =
                engine::CheckColorFractions(config.m_ringColor[i], "m_ringColor[" + std::to_string(i) + "]");
            !fault.empty())
            return fault;
    // Radii must shrink strictly from index 0, the outermost slot, inwards. With 100, 80, 80 the
    // entry at index 2 is refused, because equal radii fail as well. Index 0 has no outer
    // neighbour and gets the range test alone.
    for (std::size_t i = 0; i < config.m_fSlotRadii.size(); ++i) {
        const float radius = config.m_fSlotRadii[i];
        if (!(radius > 0.0f && radius <= 1000.0f))
            return "m_fSlotRadii[" + std::to_string(i) + "]: " + Number(radius) + " is outside (0, 1000]";
        if (i > 0 && !(radius < config.m_fSlotRadii[i - 1]))
            return "m_fSlotRadii[" + std::to_string(i) + "]: " + Number(radius) +
                   " is not smaller than the slot outside it";
    }
    return {};
}

// Does not call CheckGameConfig itself; the ranges are tested when the text is read back.
std::string ConfigJson::WriteGameConfig(const GameConfig& config)
{
    return engine::WriteReadableRecord(config, "the game configuration");
}

std::string ConfigJson::WriteRingConfig(const GameRingConfigContainer& config)
{
    return engine::WriteReadableRecord(config, "the ring look-up");
}

bool ConfigJson::ReadGameConfig(std::string_view text, std::string_view fileName, GameConfig& out,
                                std::string& error)
{
    if (!engine::ReadCheckedRecord(text, fileName, out, error, CheckGameConfig)) return false;
    // Levels store their cuts for the shipped fill (GameConfig::s_fCutRotateRatio); another fill
    // moves every cut a built level shows.
    const float fOffset = (1.0f - out.m_fSectionFill) * 360.0f * 0.5f;
    // A fill of 0.95 gives about 9 degrees and stays quiet, while 0.9 gives 18 and warns. The
    // tolerance absorbs single-precision rounding. The file still counts as good, so the method
    // goes on to return true.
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
    return engine::ReadCheckedRecord(text, fileName, out, error, CheckRingConfig);
}

GameConfig ConfigJson::LoadGameConfig(std::string_view relativePath)
{
    // Passing ReadGameConfig as the reader gives a loaded file both the range checks and the
    // cut-offset warning.
    return engine::LoadCheckedRecord<GameConfig>(relativePath, "game configuration", ReadGameConfig);
}

GameRingConfigContainer ConfigJson::LoadRingConfig(std::string_view relativePath)
{
    return engine::LoadCheckedRecord<GameRingConfigContainer>(relativePath, "ring look-up", ReadRingConfig);
}
