/*
 * Supplies a built-in set of backgrounds and object positions, and picks which background or
 * layout comes next. The choice depends only on the arguments and the configured lists: callers
 * pass in the previous index, and nothing here remembers it. Positions are kept in scene units
 * around the canvas centre, and ToCanvas converts them.
 */
#include "ambience/EnvironmentConfig.h"

namespace {

// Wraps `index` into [0, count); count > 0.
int Wrap(int index, int count)
{
    // The remainder takes the sign of the dividend, so -1 with a count of 3 gives -1 and needs the
    // count added to become 2.
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

} // namespace

EnvironmentConfig EnvironmentConfig::BuiltIn()
{
    EnvironmentConfig config;
    BackgroundConfig background;
    background.m_background = "background/space";
    background.m_saturn = "space/saturn/0";
    background.m_moon = "space/moon/0";
    background.m_jupiter = "space/jupiter/0";
    background.m_bigPlanet = "space/bigplanet/0";
    background.m_meteorite = "space/meteorite/0";
    background.m_ufo = "space/ufo/0";
    background.m_starColor = {0.85f, 0.9f, 1.0f, 1.0f};
    config.m_backgrounds.push_back(background);

    // Planets in the corners, clear of the board in the middle.
    BackgroundObjectsPresets layout;
    layout.m_saturn = {{-3.3f, 7.6f, 0.0f}, {0.0f, 0.0f, -18.0f}, {0.8f, 0.8f, 1.0f}};
    layout.m_moon = {{4.0f, 8.3f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.75f, 0.75f, 1.0f}};
    layout.m_jupiter = {{4.3f, -7.0f, 0.0f}, {0.0f, 0.0f, 12.0f}, {0.8f, 0.8f, 1.0f}};
    layout.m_bigPlanet = {{-4.6f, -12.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    config.m_bkgObjectsPresets.push_back(layout);

    config.m_shootingStarPreset = {{4.2f, 10.4f, 0.0f}, {-4.2f, 10.4f, 0.0f}};
    config.m_ufoPreset = {{6.4f, 1.5f, 0.0f}, {7.4f, 7.0f, 0.0f}};
    config.m_meteoritePreset = {{-7.4f, 4.5f, 0.0f}, {-6.4f, 9.5f, 0.0f}};
    return config;
}

engine::Vec2 EnvironmentConfig::ToCanvas(engine::Vec3 position, engine::Vec2 canvasSize)
{
    // Scene origin lands on the canvas centre and z is dropped. The offset doesn't grow with the
    // canvas, so a larger one leaves more room at its edges.
    return canvasSize * 0.5f + position.XY() * c_fCanvasUnitsPerSceneUnit;
}

int EnvironmentConfig::BackgroundForLevel(int levelIndex, int previous) const
{
    // Keeps a zero count away from Wrap, which would divide by it.
    if (m_backgrounds.empty()) return 0;
    // A listed level gets its entry exactly as stored, without wrapping; levels past the list, or
    // negative ones, fall through to the rotation.
    if (levelIndex >= 0 && levelIndex < static_cast<int>(m_bkgOrder.size()))
        return m_bkgOrder[static_cast<std::size_t>(levelIndex)];
    return Wrap(previous + 1, static_cast<int>(m_backgrounds.size()));
}

int EnvironmentConfig::NextLayout(int previous) const
{
    if (m_bkgObjectsPresets.empty()) return 0;
    // Passing -1 as the previous index starts at layout 0.
    return Wrap(previous + 1, static_cast<int>(m_bkgObjectsPresets.size()));
}
