#pragma once

// Angle helpers and the durations shared by the board, the menus and the background.
//
// Angles are single-precision degrees about the axis out of the screen, counter-clockwise positive.
// Durations are seconds of scaled game time unless a user says otherwise.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class VelquorUtils {
public:
    // Marks an angle that was never set; stored as the nearest float, -222222224.
    static constexpr float UNINITIALIZED_FLOAT = -222222220.0f;

    static constexpr float HINT_DURATION_FLOAT = 0.6f;            // sweep of a hint ring
    static constexpr float HINT_SCALE_DURATION = 0.1f;            // hint button scale animation
    static constexpr float MENU_HIDE_DURATION = 0.2f;             // board scale-back as the game menu closes
    static constexpr float MENU_SHOW_DURATION = 0.25f;            // board scale-down as the game menu opens
    static constexpr float HOME_MENU_SWITCHPAGE_DURATION = 0.25f; // home screen page switch
    static constexpr float HALF_HOME_MENU_SWITCHPAGE_DURATION = 0.125f;
    static constexpr float HOME_MENU_SLIDE_IN_VIEW_DURATION = 0.75f; // home screen slide-in
    static constexpr float STAR_GLOW_DURATION_FLOAT = 1.2f;          // star punch
    static constexpr float CONNECTION_DURATION_FLOAT = 0.3f;         // connection fill
    static constexpr float FLYING_OBJECT_ROTATION = 180.0f;          // degrees a flying object turns
    static constexpr int WIN_RIPPLES_NO = 3;                         // ripples per formation on a win
    static constexpr float WIN_RIPPLES_SPEED = 0.3f;                 // gap between two ripples
    static constexpr float WIN_RIPPLES_DURATION = 1.7f;              // life of one ripple
    static constexpr float WIN_ANIM_DELAY = 0.2f;                    // delay step between formations on a win
    static constexpr float LEVELS_SCROLL_DURATION = 0.6f;            // level list scroll
    static constexpr float HP_MOVE_DURATION_FLOAT = 0.5f;            // home screen package move
    // Plain statics rather than constants, as tuning hooks: board spawn and despawn, ring and
    // connection fades (0.43 s), and the ring sound fade in and out (0.5 s).
    static inline float TRANSITION_DURATION = 0.43f;
    static inline float FADE_RING_SOUND_DURATION = 0.5f;

    // Folds an angle into [0, 360] the way the rings expect: for ang < 0, 360 - fmod(|ang|, 360),
    // else fmod(ang, 360). So Trim(-360) is 360 while Trim(360) is 0.
    static float Trim(float ang);

    // The signed turn from `from` to `to`, folded into [0, 360]: with `from` the pointer's current
    // direction and `to` its previous one, d degrees counter-clockwise gives d and d degrees
    // clockwise gives 360 - d. Zero-length vectors give 0.
    static float GetAngleBetween(engine::Vec3 from, engine::Vec3 to);

    // The clockwise angle from straight up to `vector`, in [0, 360): (1, 0) is 90, (-1, 0) 270,
    // (0, -1) 180; the zero vector gives 0.
    static float GetVectorAngle(engine::Vec2 vector);

    // Stretches `transf` horizontally for screens wider than 9:16: the X of its local scale is
    // multiplied by (screen width / screen height) / 0.5625. Used for the background.
    static void TransformForScreen(engine::RectTransform& transf);

    // The store page of an app: "market://details?id=" followed by the package identifier.
    static std::string GetStoreURL(std::string_view bundleID);

    // Whether an app with this package identifier is installed, as the platform reports it. Until
    // the platform layer answers through SetAppInstalledQuery, every app counts as not installed.
    static bool IsAppInstalled(std::string_view bundleID);
    // Installs the platform's installed-app query; an empty function restores "not installed".
    static void SetAppInstalledQuery(std::function<bool(std::string_view bundleID)> query);

    // The engine's text form of a vector, two decimals: "(1080.00, 1920.00)".
    static std::string ToString(engine::Vec2 vector);
};
