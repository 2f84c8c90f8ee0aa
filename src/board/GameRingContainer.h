#pragma once

#include <cstdint>
#include <vector>

#include "board/GameRing.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tuple.h"
#include "engine/WorldLocal.h"
#include "rules/SnapRules.h"

class GameRingInputHandler;

// The rotating holder of one ring slot. It follows the pointer while the ring is dragged, snaps it
// on release to one of its solved rotations or to a section, takes the turns passed on from other
// rings, and tells its formation about every step. Its look follows whether the ring sits on a
// solved angle.
//
// Only the dragged ring runs a per-frame update; every other container keeps it switched off.
class GameRingContainer : public engine::Component {
public:
    // The argument record of the two rotation callbacks: first = the ring, second = the angle in
    // degrees. A listener may change `second` in place; the container reads it back.
    using RingArgs = Tuple<engine::WeakRef<GameRing>, float>;

    enum eState : std::uint8_t {
        eIdle = 0,
        eMoving = 1,
        eSnapped = 2,
        eLocked = 3, // declared; nothing enters it
    };

    // --- Links set on the formation template ------------------------------------------------
    engine::WeakRef<GameRing> m_ring;                  // the ring picture of this slot
    engine::WeakRef<GameRingInputHandler> m_ringInput; // the slot's pick radius

    bool m_bRotateClockWise = false; // carried from the level; no rule reads it
    // Filled by the factory from the look-up asset; no rule reads them.
    static inline engine::WorldLocal<float> s_purpleRingRotation{0.0f};
    static inline engine::WorldLocal<float> s_purpleRingRotationTime{0.0f};

    // The slot's world position in screen pixels (like the pointer): the pivot of pointer angles.
    // Taken before the first frame and again at every press, so a board that moved or scaled after
    // its rings started still turns about the right point.
    engine::Vec3 m_UIPosition;
    // Pointer position minus m_UIPosition at the previous frame of a drag, screen pixels.
    engine::Vec3 m_previousMouseDir;

    // Told whenever the ring comes to rest on a valid rotation (the formation's OnSnap).
    engine::Callback<> m_onSnapped;
    // Degrees: the rotation when the current drag began; the starting rotation after Initialize.
    float m_fStartRotation = 0.0f;
    eState m_eRingState = eIdle;
    // Told every frame of a drag with that frame's turn (degrees in [0, 360): d counter-clockwise,
    // 360 - d clockwise).
    engine::Callback<RingArgs&> m_onRingRotating;
    // Told once when a drag ends, with the final correcting turn (degrees, signed).
    engine::Callback<RingArgs&> m_onRingRotationFinished;
    // Told once when a drag ends, after m_onRingRotationFinished (the formation records the move).
    engine::Callback<GameRingContainer&> m_onRegisterMove;
    // The one record passed to both rotation callbacks; reused every frame, never reallocated.
    RingArgs m_args;
    // The solved rotations in degrees: 0 first, then 180 once per pair of cuts facing each other
    // across the centre (only when every cut has such a partner).
    std::vector<float> m_validRotations{0.0f};
    bool m_bPlayingSound = false;      // the ring loop sound is audible
    float m_fClockWiseMovement = 0.0f; // net clockwise movement of the current drag, degrees
    bool m_bRotateFromHalf = false;    // rests half a section off the grid (a green ring's doing)

    // Light-impact haptic, played when a dragged ring enters its lock threshold. The game points it
    // at the platform's haptics; nothing plays while it is unset.
    static inline engine::WorldLocal<engine::Callback<>> s_onLightImpactHaptic;

    // Built by the formation when a level loads. fCutRotation: the stored cut angles (degrees);
    // fInitialRotation: the starting rotation (degrees).
    void Initialize(GameRing::eRingTypes type, const std::vector<float>& fCutRotation, float fInitialRotation,
                    bool bRotataeClockwise, engine::Callback<>::Function onSnap,
                    engine::Callback<RingArgs&>::Function onRingRotating,
                    engine::Callback<RingArgs&>::Function onRotationFinished,
                    engine::Callback<GameRingContainer&>::Function onRegisterMove);

    // Pointer pressed (true) or released (false) on this ring; from the formation. A press while
    // moving and a release while not moving are ignored.
    void OnRingTapped(bool bTap);
    // A turn of fAngle degrees passed on from another ring while that one is dragged.
    void OnRotateSame(float fAngle);
    // The final correcting turn passed on from another ring when its drag ends. bOpposite: this ring
    // turned against the dragged one (corrected by rounding to a section); bDifferentAngle: passed on
    // by a green ring (recomputes whether this ring rests half a section off the grid).
    void OnGoToSnapped(float fAngle, bool bOpposite, bool bDifferentAngle);
    void GoToIdle();

    // Degrees, counter-clockwise, in [0, 360); a hair below a full turn reads as a hair above or
    // below 0, because release snapping compares with 0 without wrapping.
    float GetRotation() const;
    bool IsSnapped() const { return m_eRingState == eSnapped; }
    // The pick radius in the formation's canvas units; 0 when the slot has no input handler.
    float GetRingRadius() const;
    float GetStartRotation() const { return m_fStartRotation; }
    // The net movement of the last drag was clockwise (or none).
    bool WasLastMovementClockwise() const { return m_fClockWiseMovement >= 0.0f; }

    // Hide / show the ring picture while a hint ring stands in for it.
    void HideOnHint();
    void ShowAfterHint();
    void FadeOut(float duration, engine::Ease ease, bool instantenous);

    // The angle check of a drag: within the lock threshold of a valid rotation the ring shows its
    // locked look (with one light haptic on entering when bHaptic); otherwise glowing (bGlow) or
    // normal. Only the look changes.
    void CheckRingLockedWhileMoving(bool bGlow, bool bHaptic);

    // Round half to even, as snapping counts sections: 0.5 -> 0, 1.5 -> 2, -0.5 -> 0, -1.5 -> -2.
    static float RoundHalfToEven(float p);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void GoToMoving();
    void Release();
    void GoToSnapped();
    void Rotate(float fDegrees);
    GameRing* Ring();
    engine::Vec3 PointerDir() const;
    void TakeUIPosition();
    // The section, half section and snap threshold the snapping rules work with.
    SnapRules::Grid Grid() const;
};
