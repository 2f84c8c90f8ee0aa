#pragma once

// The deep-space backdrop of the demo board: a background picture over the whole canvas, four
// planets near the edges and a few dozen stars that twinkle in the background's star colour, all
// from the space backdrop asset (EnvironmentConfig). Each level takes the next background and
// planet layout. A stand-in until the game's own animated background (with its shooting stars and
// flying objects) lands.
//
// Planet positions come in the asset's scene units and are placed with EnvironmentConfig::ToCanvas:
// 100 canvas units to a scene unit from the canvas centre, so (0, 0) is the middle of the board
// and (-5.4, -9.6) the lower-left corner of the 1080 x 1920 canvas. Each planet is shown at its
// picture's own size (SpaceArt) times the layout's scale, turned by the layout's z angle.
//
// Tree: Backdrop (this, the background Image, stretched over the canvas) > the planets Saturn,
// Moon, Jupiter, BigPlanet, then Twinkle x N; all of it lies behind the board, which is built
// after it. The stars come last, so that the background and planets, which stay put while a level
// is played, are drawn in one unchanging run the renderer can keep (BackdropCache); a star is kept
// off the planets (moved, or hidden where no place is free), so it never shows in front of one.

#include <array>
#include <vector>

#include "ambience/EnvironmentConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class World;
} // namespace engine

class DemoBackdrop : public engine::Component {
public:
    // Builds the backdrop as a root object stretched over the canvas (first, so it is drawn first),
    // with the asset from data/config/environment_config.json (or the built-in one). It shows the
    // first background without planets until the first OnGoToNextLevel.
    static DemoBackdrop& Build(engine::World& world);

    // A level (0-based index over the package list) is being loaded: the background is the asset's
    // entry for that level while the level order lasts, else the next background in turn; the
    // planet layout is the next one in turn.
    void OnGoToNextLevel(int levelIndex);

    // What is shown: -1 before the first level.
    int GetBackgroundIndex() const { return m_nBkgIdx; }
    int GetLayoutIndex() const { return m_nPresetIdx; }
    const EnvironmentConfig& GetConfig() const { return m_config; }

protected:
    void Update() override;

private:
    // The pictures, placement and star colour of the current background and layout.
    void SetEnvironment();
    // Each star at its own place, or the nearest free one of a few others when a planet of the
    // current layout covers it; hidden when none is free.
    void PlaceTwinkles();

    struct Twinkle {
        engine::WeakRef<engine::Image> image;
        float phase = 0.0f; // radians
        float speed = 1.0f; // radians per second
        float base = 0.5f;  // mean alpha
        engine::Vec2 home;  // its own place: anchor, fractions of the canvas
        float reach = 0.0f; // half the width of its turned square, canvas units
    };

    EnvironmentConfig m_config;
    engine::WeakRef<engine::Image> m_bkgObj;
    // Saturn, moon, Jupiter, big planet, in the asset's order.
    std::array<engine::WeakRef<engine::Image>, 4> m_planets;
    std::vector<Twinkle> m_twinkles;
    int m_nPresetIdx = -1;
    int m_nBkgIdx = -1;
};
