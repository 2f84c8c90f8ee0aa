#pragma once

#include <cstdint>
#include <vector>

#include "core/RingTypes.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Object.h"

namespace engine {
class Image;
}
class GameRingCut;

// The picture of one ring: its type, its size, its cuts and its look (normal, glowing while it is
// dragged, locked while it sits on a solved angle). It lives on the ring picture inside a ring slot;
// the slot's GameRingContainer decides when the look changes.
class GameRing : public engine::Component, public RingTypes {
public:
    // The look.
    enum eRingState : std::uint8_t {
        eNone = 0,
        eNormalSTATE = 1,
        eLockedSTATE = 2,
        eGlowSTATE = 3,
    };

    eRingTypes m_eType = eRingRotateTypeSame; // set by Initialize
    eRingSize m_eSize = eRingBig;             // the slot's size, set on the formation template
    // The cuts in creation order. Each wraps the ring (the later ones inside the earlier ones).
    std::vector<engine::WeakRef<GameRingCut>> m_cuts;
    eRingState m_eState = eNone;

    // Sets the type and its normal look, then builds one cut per stored angle (degrees, the cut's
    // world angle as stored in the level; the cut offset is added here) and writes their gaps into
    // the picture (GameRingCut::ShowGaps). Call it once, while the slot already stands at its
    // starting rotation, so each cut lands at its solved angle.
    void Initialize(eRingTypes type, const std::vector<float>& fRotation);
    // Normal picture for (size, type), tinted with the type's colour. Does not change m_eState.
    void OnSetType();

    // Each does nothing when the ring already shows that look.
    void GoToNormalState();
    void GoToGlowState();
    void GoToLockedtate();
    bool IsLocked() const { return m_eState == eLockedSTATE; }

    // Stops the picture's running tweens, then fades its alpha to 0 over `duration` seconds with
    // `ease`, or at once (keeping the colour) when `instantenous`.
    void FadeOut(float duration, engine::Ease ease, bool instantenous);

    // Editor: one more cut at fRotation degrees (the factory subtracts the cut offset); the
    // picture's gaps follow.
    void AddCut(float fRotation);

    // The ring's picture (an Image on the same object), or nullptr when there is none.
    engine::Image* GetPicture() const;

protected:
    void Awake() override;

private:
    void ShowLook(bool bGlowSprite, bool bTypeTint);

    mutable engine::WeakRef<engine::Image> m_picture; // taken on creation; looked up again if empty
};
