#include "core/GameRingConfigContainer.h"

namespace {

const std::string kNoName;

// Sprite names of the front end's atlas, by size (eRingMicro..eRingBig).
constexpr const char* kSizeNames[GameRingConfigContainer::c_nNoOfSizes] = {"micro", "small", "medium", "big"};

bool IsType(int type)
{
    return type >= 0 && type < GameRingConfigContainer::c_nNoOfTypes;
}

} // namespace

int GameRingConfigContainer::ConfigIndex(int type, int size)
{
    if (!IsType(type) || size < 0 || size >= c_nNoOfSizes) return -1;
    return type * c_nNoOfSizes + (c_nNoOfSizes - 1 - size);
}

const GameRingConfig* GameRingConfigContainer::GetConfigForRing(RingTypes::eRingTypes type,
                                                                RingTypes::eRingSize size) const
{
    const int index = ConfigIndex(type, size);
    return index < 0 ? nullptr : &m_ringConfigSprites[static_cast<std::size_t>(index)];
}

const std::string& GameRingConfigContainer::GetHintRing(RingTypes::eRingTypes type) const
{
    return IsType(type) ? m_hintSprites[type] : kNoName;
}

engine::Color GameRingConfigContainer::GetColorForRing(RingTypes::eRingTypes type) const
{
    return IsType(type) ? m_ringColor[type] : engine::Color{};
}

const std::string& GameRingConfigContainer::GetDescription(RingTypes::eRingTypes type) const
{
    return IsType(type) ? m_functionalityIDs[type] : kNoName;
}

std::array<GameRingConfig, GameRingConfigContainer::c_nNoOfConfigs>
GameRingConfigContainer::DefaultRingSprites()
{
    // Every type shares the size's plain picture, the type showing in the tint; the glow is shown
    // untinted, so each type has its own glow picture, which the front end paints in the type's
    // m_ringColor (its names are PictureCatalogue's).
    static constexpr std::array<const char*, c_nNoOfTypes> glowColours{"orange", "red",    "yellow", "blue",
                                                                       "green",  "violet", "teal"};
    std::array<GameRingConfig, c_nNoOfConfigs> sprites;
    for (int type = 0; type < c_nNoOfTypes; ++type)
        for (int size = 0; size < c_nNoOfSizes; ++size) {
            GameRingConfig& config = sprites[static_cast<std::size_t>(ConfigIndex(type, size))];
            config.m_lockedSkin = std::string("ring/") + kSizeNames[size] + "/normal";
            config.m_litSkin = std::string("ring/") + kSizeNames[size] + "/glow/" +
                               glowColours[static_cast<std::size_t>(type)];
        }
    return sprites;
}

std::array<engine::Color, GameRingConfigContainer::c_nNoOfTypes> GameRingConfigContainer::DefaultRingColors()
{
    // Seven hues apart from one another that stay bright on a deep-space background.
    return {
        engine::Color{1.0f, 0.62f, 0.26f, 1.0f},  // 0 same type, same way: orange
        engine::Color{1.0f, 0.3f, 0.43f, 1.0f},   // 1 formation, opposite: red
        engine::Color{1.0f, 0.89f, 0.36f, 1.0f},  // 2 everything, same way: yellow
        engine::Color{0.35f, 0.55f, 1.0f, 1.0f},  // 3 formation, same way: blue
        engine::Color{0.36f, 0.89f, 0.49f, 1.0f}, // 4 formation, by a fraction: green
        engine::Color{0.72f, 0.49f, 1.0f, 1.0f},  // 5 same type, opposite: violet
        engine::Color{0.25f, 0.88f, 0.82f, 1.0f}, // 6 everything of another type: teal
    };
}

std::array<std::string, GameRingConfigContainer::c_nNoOfTypes>
GameRingConfigContainer::DefaultDescriptionKeys()
{
    std::array<std::string, c_nNoOfTypes> keys;
    for (int type = 0; type < c_nNoOfTypes; ++type)
        keys[static_cast<std::size_t>(type)] = "RING_TYPE_" + std::to_string(type) + "_DESC";
    return keys;
}

std::array<std::string, GameRingConfigContainer::c_nNoOfTypes> GameRingConfigContainer::DefaultHintSprites()
{
    std::array<std::string, c_nNoOfTypes> sprites;
    for (int type = 0; type < c_nNoOfTypes; ++type)
        sprites[static_cast<std::size_t>(type)] = "hint/ring/" + std::to_string(type);
    return sprites;
}
