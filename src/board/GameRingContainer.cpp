/*
 * Turns one ring slot and decides where it comes to rest. A press goes through OnRingTapped to
 * GoToMoving, which switches Update on; Update turns the slot by the pointer's sweep and reports
 * it, and Release asks SnapRules for the last turn and ends in GoToSnapped or GoToIdle, which
 * switch Update off. Turns from another ring come in through OnRotateSame during its drag and
 * OnGoToSnapped at its end. The state and the look are separate: the ring can look locked in
 * mid-drag while its state is still eMoving.
 */
#include "board/GameRingContainer.h"

#include <cmath>

#include "ambience/SoundService.h"
#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/GameRingInputHandler.h"
#include "core/GameConfig.h"
#include "core/GameHub.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "rules/SnapRules.h"

namespace {

// The sound service, or nullptr when the game runs without one (tools, most tests).
SoundService* Sound(const engine::Component& component)
{
    GameHub* hub = GameHub::Of(component.GetWorld());
    return hub ? hub->m_soundService : nullptr;
}

// Degrees, through the factory; its shipped configuration when no factory exists (tools).
float SnapThreshold(engine::World& world)
{
    if (const GameRingFactory* factory = GameRingFactory::GetInstance(&world))
        return factory->GetSnapThreshold();
    return GameRingFactory::Config(&world).m_fSnapThresh;
}

float LockThreshold(engine::World& world)
{
    if (const GameRingFactory* factory = GameRingFactory::GetInstance(&world))
        return factory->GetLockThreshold();
    return GameRingFactory::Config(&world).m_fLockThresh;
}

// The section angle, or 0 with a log line when the configuration has not been started, in which
// case rounding to a section is skipped rather than dividing by zero.
float SectionAngle(engine::World& world)
{
    const float fSection = GameConfig::s_fSectionAngle.In(world);
    if (fSection > 0.0f && std::isfinite(fSection)) return fSection;
    // One flag for all worlds, so the message appears once per run rather than at every snap.
    static bool s_bReported = false;
    if (!s_bReported) {
        engine::Log::Error("Ring snapped before the section angle was set (GameConfig::OnGameStarted); "
                           "rings stay where they are released");
        s_bReported = true;
    }
    return 0.0f;
}

} // namespace

SnapRules::Grid GameRingContainer::Grid() const
{
    SnapRules::Grid grid;
    grid.fSection = SectionAngle(GetWorld());
    grid.fHalfSection = GameConfig::s_fHalfSectionAngle.In(GetWorld());
    grid.fSnap = SnapThreshold(GetWorld());
    return grid;
}

float GameRingContainer::RoundHalfToEven(float p)
{
    return SnapRules::RoundHalfToEven(p);
}

void GameRingContainer::Awake()
{
    // The template normally links both; a slot built without the links still finds its parts.
    if (!m_ring) m_ring = GetGameObject().GetComponentInChildren<GameRing>(true);
    if (!m_ringInput) m_ringInput = GetGameObject().GetComponent<GameRingInputHandler>();
}

GameRing* GameRingContainer::Ring()
{
    // The weak link is looked up again when it is empty. A slot without a ring still gives
    // nullptr, so callers have to test the result.
    GameRing* ring = m_ring.Get();
    if (!ring) {
        ring = GetGameObject().GetComponentInChildren<GameRing>(true);
        m_ring = ring;
    }
    return ring;
}

void GameRingContainer::Initialize(GameRing::eRingTypes type, const std::vector<float>& fCutRotation,
                                   float fInitialRotation, bool bRotataeClockwise,
                                   engine::Callback<>::Function onSnap,
                                   engine::Callback<RingArgs&>::Function onRingRotating,
                                   engine::Callback<RingArgs&>::Function onRotationFinished,
                                   engine::Callback<GameRingContainer&>::Function onRegisterMove)
{
    // Has to come before ring->Initialize, which places the cuts by world angle; turning the slot
    // afterwards would carry them off their solved angles.
    Transform().SetLocalRotation(fInitialRotation);
    GameRing* ring = Ring();
    if (ring)
        ring->Initialize(type, fCutRotation);
    else
        engine::Log::Error("Ring slot '" + GetGameObject().GetName() +
                           "' has no GameRing; it gets no picture or cuts");
    m_bRotateClockWise = bRotataeClockwise;
    m_validRotations.assign(1, 0.0f);

    // Cuts that pair up across the centre make the half turn a solved rotation too, once per pair.
    if (ring && ring->m_cuts.size() >= 2) {
        std::vector<float> cuts;
        cuts.reserve(ring->m_cuts.size());
        // Taking off the starting turn gives the angles the cuts have with the slot at 0. Cuts
        // read at 150 and 330 with a start of 60 become 90 and 270; they face each other, so 180
        // joins 0 as a solved rotation.
        for (const engine::WeakRef<GameRingCut>& cut : ring->m_cuts)
            if (const GameRingCut* live = cut.Get()) cuts.push_back(live->GetRotation() - fInitialRotation);
        m_validRotations = SnapRules::ValidRotations(std::move(cuts));
    }

    m_onSnapped = std::move(onSnap);
    m_onRingRotating = std::move(onRingRotating);
    m_onRingRotationFinished = std::move(onRotationFinished);
    m_onRegisterMove = std::move(onRegisterMove);
    m_fStartRotation = fInitialRotation;
    m_args = RingArgs(engine::WeakRef<GameRing>(ring), 0.0f);
}

void GameRingContainer::TakeUIPosition()
{
    const engine::Vec3 world = Transform().GetPosition();
    const engine::Vec2 screen = GetWorld().CanvasToScreen(world.XY());
    m_UIPosition = engine::Vec3(screen, world.z);
}

engine::Vec3 GameRingContainer::PointerDir() const
{
    return engine::Vec3(GetInput().PointerPosition(), 0.0f) - m_UIPosition;
}

void GameRingContainer::Start()
{
    SetUpdateEnabled(false);
    m_bRotateFromHalf = false;
    TakeUIPosition();
    // A ring that starts within the snap threshold counts as snapped and reports it through
    // m_onSnapped, so Initialize must have stored the callbacks by now. It is not turned to the
    // exact angle.
    if (SnapRules::IsWithin(GetRotation(), m_validRotations, SnapThreshold(GetWorld()))) {
        GoToSnapped();
        return;
    }
    if (GameRing* ring = Ring()) ring->GoToNormalState();
}

float GameRingContainer::GetRotation() const
{
    return Transform().GetLocalRotation();
}

float GameRingContainer::GetRingRadius() const
{
    const GameRingInputHandler* input = m_ringInput.Get();
    return input ? input->GetRingRadius() : 0.0f;
}

void GameRingContainer::Rotate(float fDegrees)
{
    // The sum can leave the 0 to 360 range, as 350 + 20 = 370 does; the range promised by
    // GetRotation relies on the transform wrapping it.
    Transform().SetLocalRotation(Transform().GetLocalRotation() + fDegrees);
}

void GameRingContainer::OnRingTapped(bool bTap)
{
    if (bTap) {
        if (m_eRingState == eIdle || m_eRingState == eSnapped) GoToMoving();
    } else if (m_eRingState == eMoving) {
        Release();
    }
}

void GameRingContainer::GoToMoving()
{
    GameRing* ring = Ring();
    if (ring) ring->GoToGlowState();
    m_eRingState = eMoving;
    if (SoundService* sound = Sound(*this))
        sound->ChooseRotatingRingSound(ring ? ring->m_eType : GameRing::eRingTypeTotal);
    SetUpdateEnabled(true);
    m_fStartRotation = GetRotation();
    m_fClockWiseMovement = 0.0f;
    // The pivot is refreshed before PointerDir subtracts it. Taking the direction at the press
    // means the first Update turns the ring only by what the pointer has moved since, so the ring
    // does not jump to the pointer.
    TakeUIPosition();
    m_previousMouseDir = PointerDir();
}

void GameRingContainer::Update()
{
    if (m_eRingState != eMoving) return;
    const engine::Vec3 cur = PointerDir();
    const float prev = m_args.second;
    m_args.second = VelquorUtils::GetAngleBetween(cur, m_previousMouseDir);
    if (prev != m_args.second) {
        // A turn of 180 or more is read as the shorter way round, clockwise: 350 adds 10 to the
        // net movement, while 10 takes 10 off.
        if (m_args.second < 180.0f)
            m_fClockWiseMovement -= m_args.second;
        else
            m_fClockWiseMovement += 360.0f - m_args.second;
    }
    Rotate(m_args.second);
    // The slot has already turned when the listeners run, so a change they make to m_args.second
    // does not alter this ring's own turn; it does reach the sound check below.
    m_onRingRotating(m_args);
    CheckRingLockedWhileMoving(true, true);
    m_previousMouseDir = cur;

    const float c = std::fabs(m_args.second);
    // The gap between the two limits keeps the loop from stuttering: a turn of 0.3 leaves the
    // sound as it is, on or off.
    if (m_bPlayingSound && c < 0.1f) {
        if (SoundService* sound = Sound(*this)) sound->StopRingSound();
        m_bPlayingSound = false;
    } else if (!m_bPlayingSound && c > 0.5f) {
        if (SoundService* sound = Sound(*this)) sound->PlayRingSound();
        m_bPlayingSound = true;
    }
}

void GameRingContainer::CheckRingLockedWhileMoving(bool bGlow, bool bHaptic)
{
    GameRing* ring = Ring();
    if (!ring) return;
    // A ring resting half a section off the grid is not shown as locked, however near its angle is
    // to a solved one.
    if (!m_bRotateFromHalf &&
        SnapRules::LooksLocked(GetRotation(), m_validRotations, LockThreshold(GetWorld()))) {
        // Must run before GoToLockedtate: the ring not yet being locked is what marks the moment
        // of entering, so the haptic does not repeat on each frame spent inside the threshold.
        if (bHaptic && !ring->IsLocked()) s_onLightImpactHaptic.In(GetWorld())();
        ring->GoToLockedtate();
        return;
    }
    if (bGlow)
        ring->GoToGlowState();
    else
        ring->GoToNormalState();
}

void GameRingContainer::Release()
{
    if (m_bPlayingSound)
        if (SoundService* sound = Sound(*this)) sound->StopRingSound();
    m_bPlayingSound = false;

    const SnapRules::Settle settle =
        SnapRules::Release(GetRotation(), m_validRotations, Grid(), m_bRotateFromHalf);
    if (settle.bOnSolved) {
        Rotate(settle.fTurn);
        m_args.second = settle.fTurn;
        // On this path the listeners get the correcting turn before GoToSnapped raises
        // m_onSnapped, and the state is still eMoving meanwhile. The path below settles this ring
        // first and reports the turn afterwards.
        m_onRingRotationFinished(m_args);
        GoToSnapped();
        m_onRegisterMove(*this);
        return;
    }
    m_args.second = settle.fTurn;
    Rotate(settle.fTurn);
    if (settle.outcome == SnapRules::Settle::eSnapped)
        GoToSnapped();
    else
        GoToIdle();
    m_onRingRotationFinished(m_args);
    m_onRegisterMove(*this);
}

void GameRingContainer::OnRotateSame(float fAngle)
{
    GameRing* ring = Ring();
    if (m_eRingState == eSnapped && ring) ring->GoToNormalState();
    m_eRingState = eIdle;
    Rotate(fAngle);
    // Only the look can become locked here. The state stays eIdle until OnGoToSnapped settles the
    // ring, so IsSnapped is false while the other ring is being dragged.
    CheckRingLockedWhileMoving(false, false);
}

void GameRingContainer::OnGoToSnapped(float fAngle, bool bOpposite, bool bDifferentAngle)
{
    if (GameRing* ring = Ring()) ring->GoToNormalState();
    Rotate(fAngle);
    // Judged from the rotation after the passed-on turn, so the Rotate above has to come first.
    const SnapRules::Settle settle = SnapRules::Partner(GetRotation(), m_validRotations, Grid(),
                                                        m_bRotateFromHalf, bOpposite, bDifferentAngle);
    if (settle.bTurns) Rotate(settle.fTurn);
    // An outcome that matches neither branch leaves the state as it was, with the normal look set
    // at the top.
    if (settle.outcome == SnapRules::Settle::eSnapped)
        GoToSnapped();
    else if (settle.outcome == SnapRules::Settle::eIdle)
        GoToIdle();
}

void GameRingContainer::GoToSnapped()
{
    m_eRingState = eSnapped;
    // At rest: the update would do nothing outside a drag, so it does not run at all.
    SetUpdateEnabled(false);
    if (GameRing* ring = Ring()) ring->GoToLockedtate();
    // Raised last, so a listener that asks this ring finds it snapped, at rest and with its locked
    // look.
    m_onSnapped();
}

void GameRingContainer::GoToIdle()
{
    m_eRingState = eIdle;
    SetUpdateEnabled(false);
    if (GameRing* ring = Ring()) ring->GoToNormalState();
}

void GameRingContainer::HideOnHint()
{
    // Only the picture's object is switched off. The slot keeps its rotation and state and can
    // still be turned, so the picture comes back at the slot's current angle.
    if (GameRing* ring = Ring()) ring->GetGameObject().SetActive(false);
}

void GameRingContainer::ShowAfterHint()
{
    if (GameRing* ring = Ring()) ring->GetGameObject().SetActive(true);
}

void GameRingContainer::FadeOut(float duration, engine::Ease ease, bool instantenous)
{
    if (GameRing* ring = Ring()) ring->FadeOut(duration, ease, instantenous);
}
