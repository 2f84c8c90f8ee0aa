#include "board/GameRingFormation.h"

#include <cmath>
#include <limits>

#include "board/GameRingInputHandler.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/RippleAnim.h"
#include "core/SerializedTileGroup.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

void GameRingFormation::Awake()
{
    m_args = FormationArgs(engine::WeakRef<GameRingFormation>(this), 0.0f);
}

GameRingContainer* GameRingFormation::GetRingContainer(int i) const
{
    if (i < 0 || i >= c_nSlotCount) return nullptr;
    return m_gameRings[static_cast<std::size_t>(i)].Get();
}

bool GameRingFormation::IsSlotShown(int i) const
{
    const GameRingContainer* container = GetRingContainer(i);
    return container && container->GetGameObject().IsActiveSelf();
}

template <class Action> void GameRingFormation::ForEachOtherShown(const GameRing* except, Action&& action)
{
    for (int i = 0; i < c_nSlotCount; ++i) {
        if (!IsSlotShown(i)) continue;
        GameRingContainer* container = GetRingContainer(i);
        const GameRing* ring = container->m_ring.Get();
        if (except && ring == except) continue;
        action(*container, ring);
    }
}

void GameRingFormation::LoadLevel(const SerializedTileGroup& tileGroup)
{
    Transform().SetAnchoredPosition(tileGroup.m_centerPosition);
    m_state = eLocked;
    const engine::WeakRef<GameRingFormation> self(this);
    for (int i = 0; i < c_nSlotCount; ++i) {
        const SerializedTile& tile = tileGroup.m_tileArray[static_cast<std::size_t>(i)];
        GameRingContainer* container = GetRingContainer(i);
        if (!container) {
            if (tile.m_bExists)
                engine::Log::Error("Formation {} has no ring slot {} on its template; that ring is left out",
                                   tileGroup.m_nID, i);
            continue;
        }
        container->GetGameObject().SetActive(tile.m_bExists);
        if (!tile.m_bExists) continue;

        auto type = static_cast<GameRing::eRingTypes>(tile.m_type);
        if (tile.m_type >= GameRing::eRingTypeTotal) {
            engine::Log::Error("Formation {} slot {} has the unknown ring type {}; it passes no turn on",
                               tileGroup.m_nID, i, static_cast<int>(tile.m_type));
            type = GameRing::eRingTypeTotal;
        }
        m_state = eIdle;
        container->Initialize(
            type, tile.m_cuts, tile.m_fRotation, tile.m_bRotateClockWise == 1,
            [self] {
                if (GameRingFormation* formation = self.Get()) formation->OnSnap();
            },
            [self](RingArgs& args) {
                if (GameRingFormation* formation = self.Get()) formation->OnRingRotating(args);
            },
            [self](RingArgs& args) {
                if (GameRingFormation* formation = self.Get()) formation->OnRingRotationFinished(args);
            },
            [self](GameRingContainer& cont) {
                if (GameRingFormation* formation = self.Get()) formation->RegisterMove(cont);
            });
        if (HintRing* hint = m_hintRings[static_cast<std::size_t>(i)].Get())
            hint->Initialize(type, tile.m_cuts, tile.m_fRotation);
    }
    if (m_state == eLocked)
        m_bNoRingFormation = true;
    else if (RippleAnim* ripples = m_rippleAnim.Get())
        ripples->Initialize();
    if (GameStar* star = m_star.Get()) star->Initialize(tileGroup.m_fStarScale);
    Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void GameRingFormation::LoadFromTemplate(const SerializedTileGroup& tileGroup)
{
    Transform().SetAnchoredPosition(tileGroup.m_centerPosition);
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GameRingContainer* container = GetRingContainer(i))
            container->GetGameObject().SetActive(
                tileGroup.m_tileArray[static_cast<std::size_t>(i)].m_bExists);
}

void GameRingFormation::CreateCut(float fRotation)
{
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GameRingContainer* container = GetRingContainer(i))
            if (GameRing* ring = container->m_ring.Get()) ring->AddCut(fRotation);
}

engine::Vec2 GameRingFormation::GetPosition() const
{
    return Transform().GetAnchoredPosition();
}

engine::Vec2 GameRingFormation::GetActualPos() const
{
    return GetWorld().CanvasToScreen(Transform().GetPosition().XY());
}

bool GameRingFormation::OnPointerDown(float fLen, int nForcedSelection)
{
    m_selectedRing = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < c_nSlotCount; ++i) {
        if (!IsSlotShown(i)) continue;
        const float diff = std::fabs(GetRingContainer(i)->GetRingRadius() - fLen);
        if (diff < best) {
            m_selectedRing = i;
            best = diff;
        }
    }
    if (m_selectedRing == -1 || (nForcedSelection != -1 && nForcedSelection != m_selectedRing)) return false;
    GetRingContainer(m_selectedRing)->OnRingTapped(true);
    return true;
}

float GameRingFormation::GetMaxInputSize() const
{
    for (int i = 0; i < c_nSlotCount; ++i)
        if (IsSlotShown(i)) return GetRingContainer(i)->GetRingRadius();
    return std::numeric_limits<float>::infinity();
}

void GameRingFormation::OnPointerUp()
{
    if (m_selectedRing >= 0 && m_selectedRing < c_nSlotCount)
        if (GameRingContainer* container = GetRingContainer(m_selectedRing)) container->OnRingTapped(false);
    m_selectedRing = -1;
}

void GameRingFormation::Lock()
{
    m_state = eLocked;
    s_onFormationLocked(true);
}

void GameRingFormation::Unlock()
{
    m_state = eIdle;
    s_onFormationLocked(false);
}

void GameRingFormation::OnSnap()
{
    for (int i = 0; i < c_nSlotCount; ++i)
        if (IsSlotShown(i) && !GetRingContainer(i)->IsSnapped()) return;
    Lock();
}

void GameRingFormation::OnRingRotating(RingArgs& args)
{
    const float a = args.second;
    if (a == 0.0f) return;
    if (IsFormationLocked()) Unlock();
    const GameRing* r = args.first.Get();
    if (!r) return;
    const GameRing::eRingTypes type = r->m_eType;
    auto sameType = [type](const GameRing* ring) { return ring && ring->m_eType == type; };

    switch (type) {
    case GameRing::eRingRotateTypeSame:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (sameType(ring)) other.OnRotateSame(a);
        });
        m_args.second = a;
        s_rotateAllRingsType(m_args, type);
        break;
    case GameRing::eRingRotateFormationOpposite:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing*) { other.OnRotateSame(-a); });
        break;
    case GameRing::eRingRotateAllSame:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing*) { other.OnRotateSame(a); });
        m_args.second = a;
        s_rotateAllRings(m_args, GameRing::eRingTypeTotal);
        break;
    case GameRing::eRingRotateFormationSame:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing*) { other.OnRotateSame(a); });
        break;
    case GameRing::eRingRotateFormationDifferent: {
        // The frame's turn is in [0, 360); as a signed turn it is a - 360 past the half turn.
        const float fSigned = a > 180.0f ? a - 360.0f : a;
        const float fPassed = fSigned * s_greenRingRotationInfluence;
        args.second = fPassed;
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing*) { other.OnRotateSame(fPassed); });
        break;
    }
    case GameRing::eRingRotateTypeOpposite:
        args.second = -a;
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (sameType(ring)) other.OnRotateSame(-a);
        });
        m_args.second = -a;
        s_rotateAllRingsType(m_args, type);
        break;
    case GameRing::eRingRotateAllSameButType:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (!sameType(ring)) other.OnRotateSame(a);
        });
        m_args.second = a;
        s_rotateAllRings(m_args, type);
        break;
    default:
        break; // an unknown type passes nothing on
    }
}

void GameRingFormation::OnRingRotationFinished(RingArgs& args)
{
    const float c = args.second;
    if (c == 0.0f) return;
    const GameRing* r = args.first.Get();
    if (!r) return;
    const GameRing::eRingTypes type = r->m_eType;
    auto sameType = [type](const GameRing* ring) { return ring && ring->m_eType == type; };

    switch (type) {
    case GameRing::eRingRotateTypeSame:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (sameType(ring)) other.OnGoToSnapped(c, false, false);
        });
        m_args.second = c;
        s_snapAllRingsType(m_args, type);
        break;
    case GameRing::eRingRotateFormationOpposite:
        args.second = -c;
        ForEachOtherShown(
            r, [&](GameRingContainer& other, const GameRing*) { other.OnGoToSnapped(-c, true, false); });
        break;
    case GameRing::eRingRotateAllSame:
        ForEachOtherShown(
            r, [&](GameRingContainer& other, const GameRing*) { other.OnGoToSnapped(c, false, false); });
        m_args.second = c;
        s_snapAllRings(m_args, GameRing::eRingTypeTotal);
        break;
    case GameRing::eRingRotateFormationSame:
        ForEachOtherShown(
            r, [&](GameRingContainer& other, const GameRing*) { other.OnGoToSnapped(c, false, false); });
        break;
    case GameRing::eRingRotateFormationDifferent: {
        const float fPassed = c * s_greenRingRotationInfluence;
        args.second = fPassed;
        ForEachOtherShown(
            r, [&](GameRingContainer& other, const GameRing*) { other.OnGoToSnapped(fPassed, false, true); });
        break;
    }
    case GameRing::eRingRotateTypeOpposite:
        args.second = -c;
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (sameType(ring)) other.OnGoToSnapped(-c, true, false);
        });
        m_args.second = -c;
        s_snapAllRingsType(m_args, type);
        break;
    case GameRing::eRingRotateAllSameButType:
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (!sameType(ring)) other.OnGoToSnapped(c, false, false);
        });
        m_args.second = c;
        s_snapAllRings(m_args, type);
        break;
    default:
        break;
    }
}

void GameRingFormation::RegisterMove(GameRingContainer& cont)
{
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GetRingContainer(i) == &cont) {
            s_onRegisterMove(*this, i);
            return;
        }
}

void GameRingFormation::RotateAllRingsOfType(float fAngle, GameRing::eRingTypes type)
{
    ForEachOtherShown(nullptr, [&](GameRingContainer& ring, const GameRing* picture) {
        if (!picture || picture->m_eType != type) return;
        if (IsFormationLocked()) Unlock();
        ring.OnRotateSame(fAngle);
    });
}

void GameRingFormation::SnapAllRingsOfType(float fAngle, GameRing::eRingTypes type)
{
    ForEachOtherShown(nullptr, [&](GameRingContainer& ring, const GameRing* picture) {
        if (picture && picture->m_eType == type)
            ring.OnGoToSnapped(fAngle, type == GameRing::eRingRotateTypeOpposite, false);
    });
}

void GameRingFormation::RotateAllRings(float fAngle, GameRing::eRingTypes type)
{
    ForEachOtherShown(nullptr, [&](GameRingContainer& ring, const GameRing* picture) {
        if (picture && picture->m_eType == type) return;
        if (IsFormationLocked()) Unlock();
        ring.OnRotateSame(fAngle);
    });
}

void GameRingFormation::SnapAllRings(float fAngle, GameRing::eRingTypes type)
{
    ForEachOtherShown(nullptr, [&](GameRingContainer& ring, const GameRing* picture) {
        if (picture && picture->m_eType == type) return;
        ring.OnGoToSnapped(fAngle, false, false);
    });
}

void GameRingFormation::GoToConnectionMade()
{
    if (GameStar* star = m_star.Get()) star->GoToLitState();
}

void GameRingFormation::GoToNoConnection()
{
    if (GameStar* star = m_star.Get()) star->GoToUnliState();
}

void GameRingFormation::OnActivateHintFor(int nRingNo, float fStartRot, float fEndRot, bool bClockwise)
{
    GameRingContainer* container = GetRingContainer(nRingNo);
    if (!container) {
        engine::Log::Error("Hint names ring slot {}, which this formation does not have", nRingNo);
        return;
    }
    container->HideOnHint();
    if (HintRing* hint = m_hintRings[static_cast<std::size_t>(nRingNo)].Get())
        hint->Activate(fStartRot, fEndRot, bClockwise);
}

void GameRingFormation::OnDeactivateHint(int nRingNo)
{
    GameRingContainer* container = GetRingContainer(nRingNo);
    if (!container) return;
    container->ShowAfterHint();
    if (HintRing* hint = m_hintRings[static_cast<std::size_t>(nRingNo)].Get()) hint->Deactivate();
}

void GameRingFormation::StartWinAnim(float fDelay)
{
    if (RippleAnim* ripples = m_rippleAnim.Get()) ripples->StartAnim(fDelay);
}

void GameRingFormation::FadeOut(float duration, engine::Ease ease, bool instantenous)
{
    if (GameStar* star = m_star.Get()) star->FadeOut(duration, ease, instantenous);
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GameRingContainer* container = GetRingContainer(i))
            container->FadeOut(VelquorUtils::TRANSITION_DURATION * 0.5f, engine::Ease::InOutSine, false);
}

void GameRingFormation::OnEditorSelected()
{
    if (GameStar* star = m_star.Get()) star->GoToLitState();
}

void GameRingFormation::OnEditorDeselected()
{
    if (GameStar* star = m_star.Get()) star->GoToUnliState();
}

bool GameRingFormation::IsSelected(const engine::GameObject* obj) const
{
    if (!obj) return false;
    for (int i = 0; i < c_nSlotCount; ++i) {
        const GameRingContainer* container = GetRingContainer(i);
        if (!container) continue;
        if (&container->GetGameObject() == obj) return true;
        if (const GameRing* ring = container->m_ring.Get(); ring && &ring->GetGameObject() == obj)
            return true;
    }
    return false;
}
