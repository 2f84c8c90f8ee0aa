#pragma once

// The space backdrop as data: which pictures and star colour each background uses, where the four
// planets stand in each planet layout, where shooting stars, UFOs and meteorites start, and which
// background each of the first levels shows. Loaded from data/config/environment_config.json by
// EnvironmentConfigJson; the code that shows it relies on the checks listed there.
//
// Positions are in scene units of the backdrop: the origin at the canvas centre, y up, and
// c_fCanvasUnitsPerSceneUnit canvas units to one scene unit, so the 1080 x 1920 canvas spans
// x in [-5.4, 5.4] and y in [-9.6, 9.6]. A planet placed a little past that range shows in part.

#include <string>
#include <vector>

#include "engine/Math.h"

// Where one planet stands in a layout: position (scene units), Euler angles (degrees; only z, the
// turn in the screen's plane, shows on a flat backdrop) and scale (1 = the picture's own size).
struct TransformationPreset {
    engine::Vec3 m_position;
    engine::Vec3 m_eulerRot;
    engine::Vec3 m_scale{1.0f, 1.0f, 1.0f};

    TransformationPreset() = default;
    TransformationPreset(engine::Vec3 position, engine::Vec3 eulerRot, engine::Vec3 scale)
        : m_position(position), m_eulerRot(eulerRot), m_scale(scale)
    {
    }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_position", m_position);
        f("m_eulerRot", m_eulerRot);
        f("m_scale", m_scale);
    }
};

// One background: its picture, the pictures of the four planets and of the two flying objects, and
// the colour of the twinkling stars and of the trails.
struct BackgroundConfig {
    std::string m_background;
    std::string m_saturn;
    std::string m_moon;
    std::string m_jupiter;
    std::string m_bigPlanet;
    std::string m_meteorite;
    std::string m_ufo;
    engine::Color m_starColor;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_background", m_background);
        f("m_saturn", m_saturn);
        f("m_moon", m_moon);
        f("m_jupiter", m_jupiter);
        f("m_bigPlanet", m_bigPlanet);
        f("m_meteorite", m_meteorite);
        f("m_ufo", m_ufo);
        f("m_starColor", m_starColor);
    }
};

// One planet layout: where each of the four planets stands.
struct BackgroundObjectsPresets {
    TransformationPreset m_saturn;
    TransformationPreset m_moon;
    TransformationPreset m_jupiter;
    TransformationPreset m_bigPlanet;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_saturn", m_saturn);
        f("m_moon", m_moon);
        f("m_jupiter", m_jupiter);
        f("m_bigPlanet", m_bigPlanet);
    }
};

// The whole backdrop asset. A default-constructed one is empty (and fails the loader's checks);
// BuiltIn() is the small valid asset the game falls back to when the file cannot be used.
class EnvironmentConfig {
public:
    // Canvas units per scene unit of a position (see the top of this file).
    static constexpr float c_fCanvasUnitsPerSceneUnit = 100.0f;

    std::vector<BackgroundConfig> m_backgrounds;
    std::vector<BackgroundObjectsPresets> m_bkgObjectsPresets; // planet layouts
    std::vector<engine::Vec3> m_shootingStarPreset;            // start positions, scene units
    // Entries 0 and 1: opposite corners of the area a UFO (a meteorite) starts in, scene units.
    std::vector<engine::Vec3> m_ufoPreset;
    std::vector<engine::Vec3> m_meteoritePreset;
    // The background of level index 0, 1, ...; levels past its end take the next background in turn.
    std::vector<int> m_bkgOrder;

    // One background ("background/space" with the first planet pictures), one layout, two
    // shooting-star starts, corners for both flying objects, and no level order.
    static EnvironmentConfig BuiltIn();

    // A scene position as a canvas position (canvas units from the lower-left corner) on a canvas
    // of `canvasSize` units; z is depth and does not show.
    static engine::Vec2 ToCanvas(engine::Vec3 position, engine::Vec2 canvasSize);

    // The background of level `levelIndex` (0-based) when the previous level showed `previous`:
    // m_bkgOrder's entry while the index is inside it, otherwise the one after `previous`, in turn.
    // 0 for an asset without backgrounds.
    int BackgroundForLevel(int levelIndex, int previous) const;
    // The layout after `previous`, in turn; 0 for an asset without layouts.
    int NextLayout(int previous) const;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_backgrounds", m_backgrounds);
        f("m_bkgObjectsPresets", m_bkgObjectsPresets);
        f("m_shootingStarPreset", m_shootingStarPreset);
        f("m_ufoPreset", m_ufoPreset);
        f("m_meteoritePreset", m_meteoritePreset);
        f("m_bkgOrder", m_bkgOrder);
    }
};
