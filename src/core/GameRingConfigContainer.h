#pragma once

// The ring look-up asset: for each ring type and size its pictures, for each type its tint, hint
// picture and description key, the star pictures, and the green ring's influence ratio. Loaded from
// data/config/ring_config.json (see ConfigJson); the defaults here are the shipped values.

#include <array>
#include <string>

#include "core/GameRingConfig.h"
#include "core/RingTypes.h"
#include "engine/Math.h"

class GameRingConfigContainer {
public:
    static constexpr int c_nNoOfTypes = RingTypes::eRingTypeTotal; // 7
    static constexpr int c_nNoOfSizes = RingTypes::eRingSizeTotal; // 4
    static constexpr int c_nNoOfConfigs = c_nNoOfTypes * c_nNoOfSizes;
    static constexpr std::array<float, RingTypes::eRingSizeTotal> c_fDefaultSlotRadii{210.0f, 160.0f, 110.0f,
                                                                                      60.0f};

    float m_fPurpleRingRotationSpeed = 90.0f; // copied to GameRingContainer at start; read by no rule
    // The fraction of its turn an eRingRotateFormationDifferent ring passes to its formation.
    float m_fGreenRingInfluenceRatio = 0.5f;
    float m_fPurpleRingRotationTime = 0.5f; // copied to GameRingContainer at start; read by no rule
    std::string m_starLitSprite = "star/lit";
    std::string m_starUnlitSprite = "star/unlit";
    // One entry per (type, size): index = type * 4 + (3 - size), so each type lists its sizes from
    // eRingBig down to eRingMicro.
    std::array<GameRingConfig, c_nNoOfConfigs> m_ringConfigSprites = DefaultRingSprites();
    // Each type's colour: the board tints the type's rings with it and the front end paints the
    // type's glow pictures in it, so this (from ring_config.json) is the one place it is set.
    std::array<engine::Color, c_nNoOfTypes> m_ringColor = DefaultRingColors();
    std::array<std::string, c_nNoOfTypes> m_functionalityIDs = DefaultDescriptionKeys(); // localization keys
    std::array<std::string, c_nNoOfTypes> m_hintSprites = DefaultHintSprites();
    // Ring radii of the four slots of a formation, canvas units, outermost (slot 0, eRingBig)
    // first: the pick radius of each ring and the size of its picture. 50 units apart by default,
    // so a press picks the nearest ring within 25 units, and the outer ring spans 420, so two
    // formations sit side by side on the 1080-wide canvas.
    std::array<float, RingTypes::eRingSizeTotal> m_fSlotRadii = c_fDefaultSlotRadii;

    // The entry for (type, size), or nullptr when either is not a real type or size.
    const GameRingConfig* GetConfigForRing(RingTypes::eRingTypes type, RingTypes::eRingSize size) const;
    // The type's hint picture, tint and description key. A type outside 0..6 gives an empty name,
    // white and an empty key.
    const std::string& GetHintRing(RingTypes::eRingTypes type) const;
    engine::Color GetColorForRing(RingTypes::eRingTypes type) const;
    const std::string& GetDescription(RingTypes::eRingTypes type) const;

    // The index of (type, size) in m_ringConfigSprites, or -1.
    static int ConfigIndex(int type, int size);

    static std::array<GameRingConfig, c_nNoOfConfigs> DefaultRingSprites();
    // The shipped colours, defined here once: what the game shows when ring_config.json is missing
    // or bad (the shipped file holds the same values).
    static std::array<engine::Color, c_nNoOfTypes> DefaultRingColors();
    static std::array<std::string, c_nNoOfTypes> DefaultDescriptionKeys();
    static std::array<std::string, c_nNoOfTypes> DefaultHintSprites();

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_fPurpleRingRotationSpeed", m_fPurpleRingRotationSpeed);
        f("m_fGreenRingInfluenceRatio", m_fGreenRingInfluenceRatio);
        f("m_fPurpleRingRotationTime", m_fPurpleRingRotationTime);
        f("m_starLitSprite", m_starLitSprite);
        f("m_starUnlitSprite", m_starUnlitSprite);
        f("m_ringConfigSprites", m_ringConfigSprites);
        f("m_ringColor", m_ringColor);
        f("m_functionalityIDs", m_functionalityIDs);
        f("m_hintSprites", m_hintSprites);
        f("m_fSlotRadii", m_fSlotRadii);
    }
};
