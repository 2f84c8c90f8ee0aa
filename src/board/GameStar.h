#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Object.h"

namespace engine {
class Image;
}

// The star at a formation's centre. It lights up, with a glow and a punch of its scale, while one
// of the formation's connections is made, goes out when one is unmade, and fades with the board.
// It lives on the star picture; the glow is a separate picture linked on the template.
class GameStar : public engine::Component {
public:
    // The glow shown while lit (set on the template).
    engine::WeakRef<engine::Image> m_glow;
    // The star's resting scale, the same on all axes; 1 until Initialize.
    float m_startScale = 1.0f;

    // fScale: the formation's star scale from the level (0 counts as 1). Unlit, glow hidden.
    void Initialize(float fScale);
    // Lit picture, glow shown, and a punch of the scale by m_startScale for
    // STAR_GLOW_DURATION_FLOAT (one swing, elasticity 0.5) that ends back on m_startScale. A
    // punch still running starts over from m_startScale.
    void GoToLitState();
    // Glow hidden, punch stopped, scale back to m_startScale, unlit picture.
    void GoToUnliState();
    // Fades the picture and the glow to alpha 0 over `duration` seconds with `ease`, or makes them
    // transparent at once when `instantenous`. Fades already running on the picture stop first.
    void FadeOut(float duration, engine::Ease ease, bool instantenous);

    // The star picture (an Image on this object), or nullptr when there is none.
    engine::Image* GetPicture() const;

protected:
    void Awake() override;

private:
    void ShowGlow(bool bShow) const;

    engine::WeakRef<engine::Image> m_image; // the star picture, taken on creation
};
