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

    float m_fPurpleRingRotationSpeed = 90.0f; // copied to GameRingContainer at start; read by no rule
    // The fraction of its turn an eRingRotateFormationDifferent ring passes to its formation.
    float m_fGreenRingInfluenceRatio = 0.5f;
    float m_fPurpleRingRotationTime = 0.5f; // copied to GameRingContainer at start; read by no rule
    std::string m_starLitSprite = "star/lit";
    std::string m_starUnlitSprite = "star/unlit";
    // One entry per (type, size): index = type * 4 + (3 - size), so each type lists its sizes from
    // eRingBig down to eRingMicro.
    std::array<GameRingConfig, c_nNoOfConfigs> m_ringConfigSprites = DefaultRingSprites();
    std::array<engine::Color, c_nNoOfTypes> m_ringColor = DefaultRingColors();
    std::array<std::string, c_nNoOfTypes> m_functionalityIDs = DefaultDescriptionKeys(); // localization keys
    std::array<std::string, c_nNoOfTypes> m_hintSprites = DefaultHintSprites();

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
    }
};
