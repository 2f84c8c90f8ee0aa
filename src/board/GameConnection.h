#pragma once

#include <functional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WorldLocal.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class GameRingFormation;

// The straight bar between the centres of two formations. The board makes it when both formations
// are locked: a fill of the made colour then runs along the bar from its first end to its second in
// CONNECTION_DURATION_FLOAT (0.3 s), and when it arrives every listener of s_onConnectAnimFinished
// hears it (the board checks for the win). Unmade, it goes back to its plain look at once. The board
// decides when; this draws the bar and times the fill.
//
// The template gives the bar's rectangle, and the fill's, the pivot at the middle of the first
// (left) end, so placing the bar at the first formation's centre, setting its width to the distance
// and turning it reaches the second centre, and growing the fill's width runs it from the first end.
class GameConnection : public engine::Component {
public:
    // --- Links set on the template ------------------------------------------------------------
    // The fill drawn over the bar, tinted with the made colour; its own object is shown only while
    // the connection is made.
    engine::WeakRef<engine::Image> m_animationConnectionImage;
    // The fill's rectangle (the object of m_animationConnectionImage), taken by Initialize.
    engine::WeakRef<engine::GameObject> m_animationElementTransform;

    int m_nRingIDLeft = -1;       // formation index of the first end
    int m_nRingIDRight = -1;      // formation index of the second end
    bool m_bIsInEndState = false; // made: filling or filled
    // Raised whenever any connection's fill arrives (once per fill).
    static inline engine::WorldLocal<engine::Multicast<>> s_onConnectAnimFinished; // one per world
    float m_fTimer = 0.0f; // seconds of fill left, 0.3 down to 0

    // Lays the bar out from the first formation's centre to the second's (anchored positions, board
    // canvas units) and returns its Z angle in degrees, [0, 360): the counter-clockwise angle of the
    // line from the first centre to the second, from the positive X axis.
    float Initialize(const GameRingFormation& left, const GameRingFormation& right, int leftID, int rightID);
    // The same from two centres; what Initialize does once it has read the formations' positions.
    float Initialize(engine::Vec2 leftCenter, engine::Vec2 rightCenter, int leftID, int rightID);

    // The bar's world Z angle in degrees, [0, 360).
    float GetRotation() const;

    // Makes the connection: the fill restarts from empty and runs for 0.3 s.
    void GoToEndState();
    // Unmakes it: the fill hides at once; a fill under way never arrives.
    void GoToInitialState();
    bool IsInEndState() const { return m_bIsInEndState; }

    // Add / remove a listener of s_onConnectAnimFinished; `owner` lets a listener go by owner.
    static engine::ListenerId RegisterOnConnectionAnimFinished(std::function<void()> callback,
                                                               const void* owner = nullptr);
    static void UnRegisterOnConnectionAnimFinished(engine::ListenerId id);
    // The same in a given world (a board registers in its own, even while another world is current).
    static engine::ListenerId RegisterOnConnectionAnimFinished(engine::World& world,
                                                               std::function<void()> callback,
                                                               const void* owner = nullptr);
    static void UnRegisterOnConnectionAnimFinished(engine::World& world, engine::ListenerId id);

    // Stops the tweens on the bar's picture, then fades the bar and the fill to alpha 0 over
    // `duration` seconds with `ease`, or at once when `instantenous`.
    void FadeOut(float duration, engine::Ease ease, bool instantenous);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* FillObject() const;
    // Width of the fill as a fraction of the bar's, 0..1; the height follows the bar's.
    void SetFillFraction(float fraction);

    engine::WeakRef<engine::Image> m_barImage; // the bar's own picture, taken on creation
};
