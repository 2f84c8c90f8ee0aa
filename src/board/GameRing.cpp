#include "board/GameRing.h"

#include <string>

#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Tweens.h"

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Sets the sprite only when it changes: the normal and the locked look share their picture, and a
// copy of the name would allocate in the middle of a drag.
void ShowSprite(engine::Image& image, const std::string& sprite)
{
    if (image.GetSprite() != sprite) image.SetSprite(sprite);
}

} // namespace

void GameRing::Awake()
{
    m_picture = GetGameObject().GetComponent<engine::Image>();
}

engine::Image* GameRing::GetPicture() const
{
    engine::Image* image = m_picture.Get();
    if (!image) {
        image = GetGameObject().GetComponent<engine::Image>();
        m_picture = image;
    }
    return image;
}

void GameRing::Initialize(eRingTypes type, const std::vector<float>& fRotation)
{
    m_eType = type;
    OnSetType();
    GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!factory && !fRotation.empty())
        engine::Log::Error("GameRing '" + GetGameObject().GetName() +
                           "': no GameRingFactory; its cuts are left out");
    if (factory)
        for (float a : fRotation)
            if (GameRingCut* cut =
                    factory->CreateGameRingCutAlreadyRot(GetGameObject(), a + GameConfig::s_fCutRotateRatio))
                m_cuts.emplace_back(cut);
    // The picture carries its gaps for the front end, which knows nothing of cuts.
    GameRingCut::ShowGaps(GetGameObject());
    m_eState = eNormalSTATE;
}

// Picture and tint of one look. The tint keeps the picture's alpha, so a look change never undoes
// a fade that is under way.
void GameRing::ShowLook(bool bGlowSprite, bool bTypeTint)
{
    engine::Image* image = GetPicture();
    if (!image) return;
    const GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!factory) return;
    ShowSprite(*image, bGlowSprite ? factory->GetGlowSpriteForRing(m_eSize, m_eType)
                                   : factory->GetNormalSpriteForRing(m_eSize, m_eType));
    image->SetColorKeepAlpha(bTypeTint ? factory->GetColorForRing(m_eType) : kWhite);
}

void GameRing::OnSetType()
{
    ShowLook(false, true);
}

void GameRing::GoToNormalState()
{
    if (m_eState == eNormalSTATE) return;
    ShowLook(false, true);
    m_eState = eNormalSTATE;
}

void GameRing::GoToGlowState()
{
    if (m_eState == eGlowSTATE) return;
    ShowLook(true, false);
    m_eState = eGlowSTATE;
}

void GameRing::GoToLockedtate()
{
    if (m_eState == eLockedSTATE) return;
    // The locked look uses the same picture as the normal one (m_lockedSkin), in white.
    engine::Image* image = GetPicture();
    if (const GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld()); image && factory) {
        ShowSprite(*image, factory->GetLockedSpriteForRing(m_eSize, m_eType));
        image->SetColorKeepAlpha(kWhite);
    }
    m_eState = eLockedSTATE;
}

void GameRing::FadeOut(float duration, engine::Ease ease, bool instantenous)
{
    engine::Image* image = GetPicture();
    if (!image) return;
    engine::Tweens::Kill(*image);
    if (instantenous)
        image->SetAlpha(0.0f);
    else
        engine::Tweens::Fade(*image, 0.0f, duration).SetEase(ease);
}

void GameRing::AddCut(float fRotation)
{
    GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!factory) {
        engine::Log::Error("GameRing '" + GetGameObject().GetName() +
                           "': no GameRingFactory; the cut is left out");
        return;
    }
    if (GameRingCut* cut = factory->CreateGameRingCut(GetGameObject(), fRotation)) m_cuts.emplace_back(cut);
    GameRingCut::ShowGaps(GetGameObject());
}
