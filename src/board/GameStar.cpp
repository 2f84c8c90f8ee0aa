#include "board/GameStar.h"

#include "board/GameRingFactory.h"
#include "core/GameRingConfigContainer.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"

namespace {

// The look-up asset of the live factory, or the shipped one when the star is shown without a board
// (the editor preview, tests): the star still gets its pictures.
const GameRingConfigContainer& RingLookup(engine::World& world)
{
    static const GameRingConfigContainer s_shipped;
    const GameRingFactory* factory = GameRingFactory::GetInstance(&world);
    return factory ? factory->m_ringConfigContainer : s_shipped;
}

void Fade(engine::Image& image, float duration, engine::Ease ease, bool instantenous)
{
    if (instantenous) {
        image.SetAlpha(0.0f);
        return;
    }
    engine::Tweens::Fade(image, 0.0f, duration).SetEase(ease);
}

} // namespace

void GameStar::Awake()
{
    m_image = GetGameObject().GetComponent<engine::Image>();
}

engine::Image* GameStar::GetPicture() const
{
    return m_image.Get();
}

void GameStar::ShowGlow(bool bShow) const
{
    if (engine::Image* glow = m_glow.Get()) glow->GetGameObject().SetActive(bShow);
}

void GameStar::Initialize(float fScale)
{
    if (fScale == 0.0f) fScale = 1.0f;
    m_startScale = fScale;
    Transform().SetLocalScale({fScale, fScale, fScale});
    ShowGlow(false);
}

void GameStar::GoToLitState()
{
    if (engine::Image* image = m_image.Get()) image->SetSprite(RingLookup(GetWorld()).m_starLitSprite);
    ShowGlow(true);
    engine::Tweens::Kill(Transform());
    // A punch swings about the scale it starts from: one cut short by a relight must not leave the
    // star stuck at a mid-swing size.
    Transform().SetLocalScale({m_startScale, m_startScale, m_startScale});
    engine::Tweens::PunchScale(Transform(), {m_startScale, m_startScale, m_startScale},
                               VelquorUtils::STAR_GLOW_DURATION_FLOAT, 1, 0.5f);
}

void GameStar::GoToUnliState()
{
    ShowGlow(false);
    engine::Tweens::Kill(Transform());
    Transform().SetLocalScale({m_startScale, m_startScale, m_startScale});
    if (engine::Image* image = m_image.Get()) image->SetSprite(RingLookup(GetWorld()).m_starUnlitSprite);
}

void GameStar::FadeOut(float duration, engine::Ease ease, bool instantenous)
{
    engine::Image* image = m_image.Get();
    if (image) {
        engine::Tweens::Kill(*image);
        Fade(*image, duration, ease, instantenous);
    }
    if (engine::Image* glow = m_glow.Get()) Fade(*glow, duration, ease, instantenous);
}
