#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

// The win ripples of one formation: rings that spread from its centre one after another and fade
// when the level is won. Created once when the level loads (formations without rings have none),
// played once on the win; a new start cancels the running one.
class RippleAnim : public engine::Component {
public:
    // The picture every ripple is made from, as authored on the formation template.
    struct RippleTemplate {
        std::string m_sprite = "ripple";
        engine::Vec2 m_size{100.0f, 100.0f}; // canvas units
        engine::Vec3 m_scale{1.0f, 1.0f, 1.0f};
        engine::Color m_color;
    };

    // The ripples, created by Initialize, in the order they start.
    std::vector<engine::WeakRef<engine::Image>> m_ripples;
    RippleTemplate m_rippleTemplate;
    // The scale a ripple grows to (authored).
    float m_fMaxRippleScale = 1.0f;
    // The template's X scale, taken by Initialize: a ripple's scale at rest.
    float m_fStartScale = 1.0f;
    bool m_bInitialized = false;

    // Makes WIN_RIPPLES_NO hidden ripples under this object, each turned by a random angle, unless
    // more than two exist already; cancels a running animation.
    void Initialize();
    // After fDelay seconds, shows the ripples WIN_RIPPLES_SPEED apart, each growing to
    // m_fMaxRippleScale and fading out over WIN_RIPPLES_DURATION; asks for the win sound at once.
    // Does nothing before Initialize (a formation without rings). Cancels a running animation.
    void StartAnim(float fDelay);

    bool IsAnimating() const;

private:
    engine::Routine Execute(float fDelay);
    void StopCurrent();
    // Every ripple hidden and back at m_fStartScale; the alpha is left as the fade left it.
    void ResetAllRipples();

    engine::RoutineHandle m_currentRoutine; // the ripple routine while it runs, else empty
};
