/*
 * Runs one group of ring slots through building, picking, turning and locking. LoadLevel fills the
 * containers and hands them callbacks that lead back here. A drag frame then arrives at
 * OnRingRotating and a release at OnRingRotationFinished; TurnRules works out the shares, and
 * PassOn turns the partners here and raises a notice for other formations, whose side of it is
 * TakeBoardTurn. OnSnap tests whether the shown rings are all solved and locks the formation. The
 * methods share m_state, the pressed slot in m_selectedRing and the reused notice record m_args.
 */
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
#include "rules/PickRules.h"
#include "rules/TurnRules.h"
#include "rules/WinRules.h"

void GameRingFormation::Awake()
{
    // The weak reference tells a listener which formation the turn comes from; PassOn fills in the
    // angle before each notice.
    m_args = FormationArgs(engine::WeakRef<GameRingFormation>(this), 0.0f);
}

GameRingContainer* GameRingFormation::GetRingContainer(int i) const
{
    // Slot numbers also come from outside, such as the one a hint names, so the range is checked
    // before the cast to an unsigned index.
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
        // A null `except` leaves no slot out. Without the first test, null would equal the null
        // ring of a slot that has no picture, and that slot would be skipped.
        if (except && ring == except) continue;
        action(*container, ring);
    }
}

void GameRingFormation::LoadLevel(const SerializedTileGroup& tileGroup)
{
    Transform().SetAnchoredPosition(tileGroup.m_centerPosition);
    // Starts locked and turns idle at the first slot that gets a ring. If no slot does, the state
    // is still locked after the loop, and that is how a formation without rings is recognised.
    m_state = eLocked;
    // The callbacks capture a weak reference, so one that fires after this formation is gone does
    // nothing instead of touching a dead object.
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
    // Only visibility is set here: no container is initialised, no callback is attached and
    // m_state keeps its value.
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GameRingContainer* container = GetRingContainer(i))
            container->GetGameObject().SetActive(
                tileGroup.m_tileArray[static_cast<std::size_t>(i)].m_bExists);
}

void GameRingFormation::CreateCut(float fRotation)
{
    // Goes by which slots and rings exist, not by which are shown, so the ring of a hidden slot
    // gets the cut as well.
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
    m_selectedRing = PickSlot(fLen);
    // A forced slot restricts the press and does not redirect it: with nForcedSelection 2 and slot
    // 1 nearest, the press is refused, not moved to slot 2.
    if (m_selectedRing == -1 || (nForcedSelection != -1 && nForcedSelection != m_selectedRing)) return false;
    GetRingContainer(m_selectedRing)->OnRingTapped(true);
    return true;
}

int GameRingFormation::PickSlot(float fLen) const
{
    std::array<float, c_nSlotCount> radii{};
    std::array<bool, c_nSlotCount> shown{};
    for (int i = 0; i < c_nSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        shown[slot] = IsSlotShown(i);
        // The radius is asked for only when the slot is shown, which also proves the container
        // exists. A hidden slot keeps radius 0, so PickRules needs the shown flags to tell it from
        // a real ring.
        if (shown[slot]) radii[slot] = GetRingContainer(i)->GetRingRadius();
    }
    return PickRules::PickSlot(fLen, radii, shown);
}

float GameRingFormation::GetMaxInputSize() const
{
    // Slots run from the outside in, so the first shown one is the outermost ring that can take a
    // press.
    for (int i = 0; i < c_nSlotCount; ++i)
        if (IsSlotShown(i)) return GetRingContainer(i)->GetRingRadius();
    return std::numeric_limits<float>::infinity();
}

void GameRingFormation::OnPointerUp()
{
    // The container may have died since the press, so it is looked up again; the selection is
    // cleared either way.
    if (m_selectedRing >= 0 && m_selectedRing < c_nSlotCount)
        if (GameRingContainer* container = GetRingContainer(m_selectedRing)) container->OnRingTapped(false);
    m_selectedRing = -1;
}

void GameRingFormation::Lock()
{
    m_state = eLocked;
    s_onFormationLocked.In(GetWorld())(true);
}

void GameRingFormation::Unlock()
{
    m_state = eIdle;
    s_onFormationLocked.In(GetWorld())(false);
}

void GameRingFormation::OnSnap()
{
    // The second test dereferences its container unchecked, so it may be asked only about slots
    // for which the first test answered true.
    if (WinRules::IsFormationLocked(
            c_nSlotCount, [this](int i) { return IsSlotShown(i); },
            [this](int i) { return GetRingContainer(i)->IsSnapped(); }))
        Lock();
}

void GameRingFormation::PassOn(RingArgs& args, const TurnRules::Pass& pass, bool bRelease)
{
    // Used without a null test: both callers have already returned if the ring is gone.
    const GameRing* r = args.first.Get();
    const GameRing::eRingTypes type = r->m_eType;
    // args belongs to the container that raised the callback, so this write replaces the raw angle
    // there with the dragged ring's own share.
    args.second = pass.fOwn;
    // The dragged ring is left out because its share was written to args above. Partners turn
    // during a drag and settle on a release, each with the same fPartners.
    if (pass.partners != TurnRules::Reach::eNone)
        ForEachOtherShown(r, [&](GameRingContainer& other, const GameRing* ring) {
            if (!IsReached(pass.partners, type, ring)) return;
            if (bRelease)
                other.OnGoToSnapped(pass.fPartners, pass.bOpposite, pass.bFraction);
            else
                other.OnRotateSame(pass.fPartners);
        });
    if (pass.board == TurnRules::Reach::eNone) return;
    // Set anew before each notice, because the record is reused and a listener may have changed
    // the angle during the last one.
    m_args.second = pass.fBoard;
    if (pass.board == TurnRules::Reach::eSameType) {
        if (bRelease)
            s_snapAllRingsType.In(GetWorld())(m_args, type);
        else
            s_rotateAllRingsType.In(GetWorld())(m_args, type);
        return;
    }
    // Every ring elsewhere, or every ring of another type: the notice names the type left out.
    const GameRing::eRingTypes leftOut =
        pass.board == TurnRules::Reach::eAll ? GameRing::eRingTypeTotal : type;
    if (bRelease)
        s_snapAllRings.In(GetWorld())(m_args, leftOut);
    else
        s_rotateAllRings.In(GetWorld())(m_args, leftOut);
}

bool GameRingFormation::IsReached(TurnRules::Reach reach, GameRing::eRingTypes dragged, const GameRing* ring)
{
    // A slot without a ring picture has no type: only turns that take every ring, or every ring
    // of another type, reach it.
    if (!ring) return reach == TurnRules::Reach::eAll || reach == TurnRules::Reach::eOtherTypes;
    return TurnRules::Reaches(reach, dragged, ring->m_eType);
}

void GameRingFormation::OnRingRotating(RingArgs& args)
{
    const float a = args.second;
    // A zero turn moves nothing, so it must not unlock a solved formation or raise board notices.
    if (a == 0.0f) return;
    // Comes before PassOn, so listeners hear that this formation is open again before any partner
    // or other formation is turned.
    if (IsFormationLocked()) Unlock();
    const GameRing* r = args.first.Get();
    if (!r) return;
    PassOn(args, TurnRules::Drag(r->m_eType, a, s_greenRingRotationInfluence.In(GetWorld())), false);
}

void GameRingFormation::OnRingRotationFinished(RingArgs& args)
{
    const float c = args.second;
    // With a zero angle neither the partners nor the other formations are told to settle.
    if (c == 0.0f) return;
    const GameRing* r = args.first.Get();
    if (!r) return;
    PassOn(args, TurnRules::Release(r->m_eType, c, s_greenRingRotationInfluence.In(GetWorld())), true);
}

void GameRingFormation::RegisterMove(GameRingContainer& cont)
{
    // The callback delivers the container itself, not its slot number, so the slot is found by
    // comparing addresses. A container that is not in the array raises no notice.
    for (int i = 0; i < c_nSlotCount; ++i)
        if (GetRingContainer(i) == &cont) {
            s_onRegisterMove.In(GetWorld())(*this, i);
            return;
        }
}

void GameRingFormation::TakeBoardTurn(float fAngle, GameRing::eRingTypes type, TurnRules::Reach reach,
                                      bool bRelease)
{
    // Rings elsewhere settle as turned against the dragged one when its type turns them that way.
    // Worked out for a release only: a drag frame comes here every frame.
    bool bOpposite = false;
    if (bRelease) {
        const TurnRules::Pass pass =
            TurnRules::Release(type, fAngle, s_greenRingRotationInfluence.In(GetWorld()));
        // The opposite flag counts only when the reach being served is the one the dragged type
        // has on the board; for a call with another reach it stays false.
        bOpposite = pass.bOpposite && pass.board == reach;
    }
    ForEachOtherShown(nullptr, [&](GameRingContainer& ring, const GameRing* picture) {
        if (!IsReached(reach, type, picture)) return;
        // A release settles the reached rings without touching the lock state; only the drag
        // branch below unlocks.
        if (bRelease) {
            ring.OnGoToSnapped(fAngle, bOpposite, false);
            return;
        }
        // Placed inside the loop so that a formation with no reached ring stays locked. After the
        // first reached ring the state is idle, so the notice is raised once per call at most.
        if (IsFormationLocked()) Unlock();
        ring.OnRotateSame(fAngle);
    });
}

void GameRingFormation::RotateAllRingsOfType(float fAngle, GameRing::eRingTypes type)
{
    TakeBoardTurn(fAngle, type, TurnRules::Reach::eSameType, false);
}

void GameRingFormation::SnapAllRingsOfType(float fAngle, GameRing::eRingTypes type)
{
    TakeBoardTurn(fAngle, type, TurnRules::Reach::eSameType, true);
}

void GameRingFormation::RotateAllRings(float fAngle, GameRing::eRingTypes type)
{
    // In this call and in SnapAllRings `type` names the type left out, while in the two OfType
    // calls it names the type that turns. Passing eRingTypeTotal leaves out no known type.
    TakeBoardTurn(fAngle, type, TurnRules::Reach::eOtherTypes, false);
}

void GameRingFormation::SnapAllRings(float fAngle, GameRing::eRingTypes type)
{
    TakeBoardTurn(fAngle, type, TurnRules::Reach::eOtherTypes, true);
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
    // The container found above proves that nRingNo is in range, so this index is valid; the hint
    // ring itself may still be absent.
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
    // Hidden slots are faded too, since only the container's existence is tested.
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
        // Compares object addresses, so a cut wrapped around the ring picture matches neither test
        // and counts as not selected.
        if (&container->GetGameObject() == obj) return true;
        if (const GameRing* ring = container->m_ring.Get(); ring && &ring->GetGameObject() == obj)
            return true;
    }
    return false;
}
