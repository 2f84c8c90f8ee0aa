/*
 * Lays out the bar that joins two ring formations and times the fill that runs along it.
 * Initialize places the bar; GoToEndState and GoToInitialState then make or unmake the connection
 * by changing the flag, the fill's visibility and the per-frame update together. Update drains the
 * countdown, turns it into the fill's width and, at zero, switches itself off and raises the event
 * shared by the connections of one world. The images are held weakly, so the code copes with
 * either being absent.
 */
#include "board/GameConnection.h"

#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {
// Thickness used when no factory is there to read the configuration from (canvas units).
constexpr float kFallbackConnectionHeight = 10.0f;

float ConnectionHeight(engine::World& world)
{
    if (GameRingFactory* factory = GameRingFactory::GetInstance(&world))
        return factory->GetConnectionHeight();
    engine::Log::Error("GameConnection: no GameRingFactory; the bar takes the default thickness");
    return kFallbackConnectionHeight;
}
} // namespace

void GameConnection::Awake()
{
    m_barImage = GetGameObject().GetComponent<engine::Image>();
    // The update runs only while a fill is under way.
    SetUpdateEnabled(false);
}

float GameConnection::Initialize(const GameRingFormation& left, const GameRingFormation& right, int leftID,
                                 int rightID)
{
    // The bar is placed by anchored position, so it takes the formations' anchoring: then its
    // anchored position and theirs measure from the same point of the board's root.
    const engine::RectTransform& leftRect = left.Transform();
    Transform().SetAnchors(leftRect.GetAnchorMin(), leftRect.GetAnchorMax());
    return Initialize(left.GetPosition(), right.GetPosition(), leftID, rightID);
}

float GameConnection::Initialize(engine::Vec2 leftCenter, engine::Vec2 rightCenter, int leftID, int rightID)
{
    const engine::Vec2 d = rightCenter - leftCenter;
    engine::RectTransform& rect = Transform();
    rect.SetAnchoredPosition(leftCenter);
    rect.SetSize({d.Length(), ConnectionHeight(GetWorld())});
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    // The header promises an angle counter-clockwise from the positive X axis, so GetVectorAngle
    // has to measure clockwise from up: a line pointing right gives 90 - 90 = 0, one pointing up
    // gives 90 - 0 = 90.
    rect.SetLocalRotation(90.0f - VelquorUtils::GetVectorAngle(d));

    m_nRingIDLeft = leftID;
    m_nRingIDRight = rightID;
    // A link that is already set, by the template or an earlier call, is kept.
    if (!m_animationElementTransform) {
        if (engine::Image* fill = m_animationConnectionImage.Get())
            m_animationElementTransform = &fill->GetGameObject();
    }
    m_bIsInEndState = false;
    return GetRotation();
}

float GameConnection::GetRotation() const
{
    // This is the world angle, while Initialize sets the local one; the two agree only as long as
    // the parents are not rotated.
    return Transform().GetRotation();
}

void GameConnection::Start()
{
    if (GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld())) {
        if (engine::Image* fill = m_animationConnectionImage.Get())
            fill->SetColor(factory->GetConnectionLockedColor());
        if (engine::Image* bar = m_barImage.Get()) bar->SetColor(factory->GetConnectionUnlockedColor());
    }
    // GoToEndState may have been called before the first frame; without this test Start would hide
    // a fill that is already running.
    if (!m_bIsInEndState) GoToInitialState();
}

void GameConnection::GoToEndState()
{
    m_bIsInEndState = true;
    SetUpdateEnabled(true);
    m_fTimer = VelquorUtils::CONNECTION_DURATION_FLOAT;
    // A fill made again starts from empty, not from where the last one stopped.
    SetFillFraction(0.0f);
    // Shown only after the width was reset, so the old full width is not visible when a fill is
    // repeated.
    if (engine::GameObject* fill = FillObject()) fill->SetActive(true);
}

void GameConnection::GoToInitialState()
{
    m_bIsInEndState = false;
    SetUpdateEnabled(false);
    if (engine::GameObject* fill = FillObject()) fill->SetActive(false);
}

void GameConnection::Update()
{
    if (!m_bIsInEndState || m_fTimer <= 0.0f) return;
    m_fTimer -= GetTime().DeltaTime();
    if (m_fTimer <= 0.0f) {
        SetUpdateEnabled(false);
        SetFillFraction(1.0f);
        m_fTimer = 0.0f;
        // Comes last, with the timer and the update already settled: a listener that calls
        // GoToEndState from here starts a new fill, and nothing afterwards overwrites it.
        s_onConnectAnimFinished.In(GetWorld()).Invoke();
        return;
    }
    // With 0.075 s left of 0.3 s the fraction is 1 - 0.25 = 0.75, so a bar 200 wide shows 150 of
    // fill.
    SetFillFraction(1.0f - m_fTimer / VelquorUtils::CONNECTION_DURATION_FLOAT);
}

engine::ListenerId GameConnection::RegisterOnConnectionAnimFinished(std::function<void()> callback,
                                                                    const void* owner)
{
    // Adds to the current world's listeners, whereas Update raises the event in the connection's
    // own world; the callback is heard only if the two are the same.
    return s_onConnectAnimFinished->Add(std::move(callback), owner);
}

void GameConnection::UnRegisterOnConnectionAnimFinished(engine::ListenerId id)
{
    s_onConnectAnimFinished->Remove(id);
}

void GameConnection::FadeOut(float duration, engine::Ease ease, bool instantenous)
{
    engine::Image* bar = m_barImage.Get();
    engine::Image* fill = m_animationConnectionImage.Get();
    if (bar) engine::Tweens::Kill(*bar);
    for (engine::Image* image : {bar, fill}) {
        if (!image) continue;
        if (instantenous)
            image->SetAlpha(0.0f);
        else
            engine::Tweens::Fade(*image, 0.0f, duration).SetEase(ease);
    }
}

engine::GameObject* GameConnection::FillObject() const
{
    // The fallback serves calls made before Initialize has stored the link, or after the linked
    // object is gone.
    if (engine::GameObject* fill = m_animationElementTransform.Get()) return fill;
    engine::Image* image = m_animationConnectionImage.Get();
    return image ? &image->GetGameObject() : nullptr;
}

void GameConnection::SetFillFraction(float fraction)
{
    engine::GameObject* fill = FillObject();
    // Without a fill nothing is drawn, but Update still counts down and the listeners still hear
    // the arrival.
    if (!fill) return;
    const engine::Vec2 bar = Transform().GetSize();
    fill->Transform().SetSize({bar.x * fraction, bar.y});
}

engine::ListenerId GameConnection::RegisterOnConnectionAnimFinished(engine::World& world,
                                                                    std::function<void()> callback,
                                                                    const void* owner)
{
    return s_onConnectAnimFinished.In(world).Add(std::move(callback), owner);
}

void GameConnection::UnRegisterOnConnectionAnimFinished(engine::World& world, engine::ListenerId id)
{
    s_onConnectAnimFinished.In(world).Remove(id);
}
