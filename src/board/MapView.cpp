/*
 * Builds the board of a level, turns presses into ring grabs and decides when the level is won.
 * LoadLevel adds the formations first, then the connections and hint steps, which refer to
 * formations by their index in m_rings. A press goes to one formation, whose turns come back
 * through the static notices hooked up in Start and are passed on to the others. Lock notices make
 * or unmake connections, and the end of a connection's animation triggers the win check. m_state
 * gates all of this: a ring can be grabbed in eIdle or eHints, is held in eSelected or
 * eHintsSelected, and eGameEnded refuses further presses.
 */
#include "board/MapView.h"

#include <cmath>
#include <limits>

#include "board/GameConnection.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFactory.h"
#include "board/HintRing.h"
#include "core/GameConfig.h"
#include "core/GameHub.h"
#include "core/LevelObject.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "rules/WinRules.h"
#include "save/PlayerSave.h"

namespace {
// The board's fade of formations and connections on despawn: half the transition.
constexpr float kDespawnFadeDuration = 0.215f;

engine::Vec3 Uniform(float scale)
{
    return {scale, scale, scale};
}

// Rounds to whole pixels before comparing, so a float size such as 767.9998 still matches 768.
// Width and height are not interchangeable: 1024 x 768 does not match 768 x 1024.
bool SizeIs(engine::Vec2 resolution, long width, long height)
{
    return std::lround(resolution.x) == width && std::lround(resolution.y) == height;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void MapView::Awake()
{
    // Until Start moves on from this state, presses are ignored and LoadLevel leaves the
    // OnLevelReloaded call to Start.
    m_state = eNotInitialized;
    m_hintModel.SetWorld(GetWorld());
    // The board has no per-frame work: formations, rings and connections run their own.
    SetUpdateEnabled(false);
}

void MapView::Start()
{
    // The callbacks capture this weak handle rather than the board itself, so a notice that
    // arrives after the board is gone finds nothing to call.
    const engine::WeakRef<MapView> self(this);
    m_connectionListener = GameConnection::RegisterOnConnectionAnimFinished(
        GetWorld(),
        [self] {
            if (MapView* board = self.Get()) board->OnConnectionMadeAnimFinished();
        },
        this);
    // The formation notices hold one listener each and are taken over by the next board; they go
    // through a weak handle so that one left behind by a destroyed board does nothing.
    GameRingFormation::s_rotateAllRingsType.In(GetWorld()) = [self](GameRingFormation::FormationArgs& args,
                                                                    GameRing::eRingTypes type) {
        if (MapView* board = self.Get()) board->RotateAllRingsOfType(args, type);
    };
    GameRingFormation::s_snapAllRingsType.In(GetWorld()) = [self](GameRingFormation::FormationArgs& args,
                                                                  GameRing::eRingTypes type) {
        if (MapView* board = self.Get()) board->SnapAllRingsOfType(args, type);
    };
    GameRingFormation::s_rotateAllRings.In(GetWorld()) = [self](GameRingFormation::FormationArgs& args,
                                                                GameRing::eRingTypes type) {
        if (MapView* board = self.Get()) board->RotateAllRings(args, type);
    };
    GameRingFormation::s_snapAllRings.In(GetWorld()) = [self](GameRingFormation::FormationArgs& args,
                                                              GameRing::eRingTypes type) {
        if (MapView* board = self.Get()) board->SnapAllRings(args, type);
    };
    GameRingFormation::s_onRegisterMove.In(GetWorld()) = [self](GameRingFormation& formation, int nRingIdx) {
        if (MapView* board = self.Get()) board->RegisterMove(formation, nRingIdx);
    };
    m_hintsEnabledListener = HintModel::RegisterOnHintsEnabled(
        GetWorld(),
        [self](bool bEnabled) {
            if (MapView* board = self.Get()) board->OnHintsEnabled(bEnabled);
        },
        this);
    m_activateHintListener = HintModel::RegisterOnActivateHint(
        GetWorld(),
        [self](int hintNo) {
            if (MapView* board = self.Get()) board->OnActivateHint(hintNo);
        },
        this);

    // Follows the registrations above so that whatever the hint model raises from here on reaches
    // this board. The state must be idle before the model is called, because OnHintsEnabled
    // ignores an enable in other states. A level loaded before Start gets its reload call here.
    m_state = eIdle;
    if (m_hintModel.IsHintEnabled()) m_hintModel.OnLevelReloaded();
}

void MapView::OnDestroy()
{
    GameConnection::UnRegisterOnConnectionAnimFinished(GetWorld(), m_connectionListener);
    HintModel::UnregisterOnHintsEnabled(GetWorld(), m_hintsEnabledListener);
    HintModel::UnregisterOnActivateHint(GetWorld(), m_activateHintListener);
    m_connectionListener = m_hintsEnabledListener = m_activateHintListener = 0;
}

// The object that is scaled and that carries the formations and connections: the linked
// m_transform, or the board's own object when none is linked or it has been destroyed.
engine::GameObject& MapView::Root() const
{
    if (engine::GameObject* root = m_transform.Get()) return *root;
    return GetGameObject();
}

// ---------------------------------------------------------------------------------------------------
// Level manager calls

void MapView::Initialize()
{
    // Fits the authored scales to the screen. The factor is multiplied into m_fNormalSize and
    // m_fScaledDownSize in place, so this belongs once per board, after the resolution and canvas
    // scale are known; a second call would shrink the board again.
    const engine::Vec2 resolution = GameConfig::s_resolution.In(GetWorld());
    const engine::Vec2 canvasScale = GameConfig::s_canvasScale.In(GetWorld());
    const float ratioThreshold = GameConfig::s_ratioThreshold;
    if (resolution.x > 0.0f && resolution.y > 0.0f) {
        // Width over height. With a threshold of 0.5625, a 1080 x 1920 screen gives 56 against 56
        // and keeps its scale, while 800 x 1280 gives 0.625, so 62 against 56, and shrinks.
        const float r = resolution.x / resolution.y;
        // Compared in whole hundredths, truncated: only screens wider than 9:16 shrink the board.
        if (static_cast<int>(ratioThreshold * 100.0f) < static_cast<int>(r * 100.0f)) {
            // The smaller quotient wins, so a canvas scale above 1 shrinks the board further. For
            // 800 x 1280 with canvas scale 1 and threshold 0.5625, f is 0.9 and the size case
            // below lowers it to 0.83. For 768 x 1024 the computed 0.75 is replaced by 0.6.
            float f = std::min(ratioThreshold / r, ratioThreshold / (r * canvasScale.x));
            if (SizeIs(resolution, 768, 1024))
                f = 0.6f;
            else if (SizeIs(resolution, 800, 1280) || SizeIs(resolution, 1200, 1920))
                f = f - 0.07f;
            m_fScaledDownSize *= f;
            m_fNormalSize *= f;
        }
    } else {
        engine::Log::Error("MapView: the screen size is not known yet; the board keeps its authored scale");
    }
    Root().Transform().SetLocalScale(Uniform(m_fNormalSize));
    // Handed to the pick rules with each press, so it has to be taken from the final scale, after
    // any shrink.
    m_fRatioMultiplier = m_fNormalSize * canvasScale.x;
}

// Empties the board for another LoadLevel. Returning to eIdle also lifts eGameEnded, and a pointer
// release that arrives afterwards is ignored because no ring counts as held.
void MapView::Reset()
{
    m_state = eIdle;
    m_nSelectedID = -1;
    ClearMap();
    m_hintModel.OnLevelReset();
}

void MapView::LoadLevel(const LevelObject& lvl)
{
    const engine::WeakRef<MapView> self(this);
    // Claimed at each load rather than in Start, so within a world the lock notices go to the
    // board that loaded a level last.
    GameRingFormation::s_onFormationLocked.In(GetWorld()) = [self](bool bLocked) {
        if (MapView* board = self.Get()) board->OnFormationLocked(bLocked);
    };
    m_bHasHand = lvl.m_bHasHintsEnabled;
    // The order of the groups fixes each formation's index, which the connections and hint moves
    // use. The connections therefore have to wait until the formations exist; AddConnection leaves
    // out one whose ends it cannot find.
    for (const SerializedTileGroup& group : lvl.m_tiles) {
        GameRingFormation* formation = AddRingFormation();
        if (formation) formation->LoadLevel(group);
    }
    for (const ConnectionElement& connection : lvl.m_connections)
        AddConnection(connection.m_startID, connection.m_endID);
    m_hintModel.InitializeOnMapLoad(lvl);
    // Skipped before Start, which makes the same call itself once the hint listeners are in place.
    if (m_state != eNotInitialized && m_hintModel.IsHintEnabled()) m_hintModel.OnLevelReloaded();
}

engine::ListenerId MapView::RegisterOnGameplayWon(std::function<void()> callback, const void* owner)
{
    return m_onGameplayWon.Add(std::move(callback), owner);
}

void MapView::UnRegisterOnGameplayWon(engine::ListenerId id)
{
    m_onGameplayWon.Remove(id);
}

void MapView::OnGameEnded()
{
    // Set before the hint model is told: OnHintsEnabled acts in eIdle and eHints alone, so a
    // notice raised by the model from here cannot reopen the board to presses.
    m_state = eGameEnded;
    m_hintModel.OnGameEnded();
    // Starts the win animations as a wave in index order: the first formation at once, the third
    // after 2 * WIN_ANIM_DELAY.
    for (std::size_t i = 0; i < m_rings.size(); ++i)
        if (GameRingFormation* formation = m_rings[i].Get())
            formation->StartWinAnim(static_cast<float>(i) * VelquorUtils::WIN_ANIM_DELAY);
    if (m_bHasHand) {
        // The guided level is done: the save remembers that the first ring was arranged.
        if (GameHub* hub = GameHub::Of(GetWorld()); hub && hub->m_save)
            hub->m_save->SetFirstRingArranged(true);
        if (engine::GameObject* hand = m_handTutorial.Get()) GetWorld().Destroy(*hand);
        m_handTutorial.Reset();
    }
}

void MapView::OnHintsPressed()
{
    m_hintModel.OnHintsPressed();
}

void MapView::OnGameMenuOpened(bool bOpened)
{
    engine::GameObject& root = Root();
    if (bOpened)
        engine::Tweens::Scale(root, Uniform(m_fScaledDownSize), VelquorUtils::MENU_SHOW_DURATION)
            .SetEase(engine::Ease::OutBack);
    else
        engine::Tweens::Scale(root, Uniform(m_fNormalSize), VelquorUtils::MENU_HIDE_DURATION)
            .SetEase(engine::Ease::OutBack);
}

// Grows the board from half its resting scale to full size. The running tween is killed first, or
// a menu or despawn scale still under way would fight this one.
void MapView::AnimateSpawn()
{
    engine::GameObject& root = Root();
    engine::Tweens::Kill(root);
    root.Transform().SetLocalScale(Uniform(m_fNormalSize));
    root.Transform().SetLocalScale(Uniform(m_fNormalSize * 0.5f));
    engine::Tweens::Scale(root, Uniform(m_fNormalSize), VelquorUtils::TRANSITION_DURATION)
        .SetEase(engine::Ease::InOutSine);
}

// Blows the board up to three times its resting scale while its parts fade. The fade takes half
// the transition, so the parts are already transparent before the growth ends.
void MapView::AnimateDespawn()
{
    engine::GameObject& root = Root();
    engine::Tweens::Kill(root);
    engine::Tweens::Scale(root, Uniform(3.0f * m_fNormalSize), VelquorUtils::TRANSITION_DURATION)
        .SetEase(engine::Ease::InOutSine);
    for (const auto& ring : m_rings)
        if (GameRingFormation* formation = ring.Get())
            formation->FadeOut(kDespawnFadeDuration, engine::Ease::InOutSine, false);
    for (const auto& link : m_gameConnections)
        if (GameConnection* connection = link.Get())
            connection->FadeOut(kDespawnFadeDuration, engine::Ease::InOutSine, false);
}

// ---------------------------------------------------------------------------------------------------
// Pointer input

void MapView::OnPointerDown(engine::PointerEventData& eventData)
{
    Press(eventData.position);
}

// Gives a press that caught no ring a second chance when the drag begins. If the pointer-down
// already took a ring, Press sees the held state and changes nothing.
void MapView::OnBeginDrag(engine::PointerEventData& eventData)
{
    Press(eventData.position);
}

// Describes formation i to the pick rules. A destroyed formation, or one flagged
// m_bNoRingFormation, yields the default target without bPickable being set here, so the indices
// of the others stay aligned with m_rings.
PickRules::Target MapView::PickTarget(int i) const
{
    PickRules::Target target;
    const GameRingFormation* formation = FormationAt(i);
    if (!formation || formation->m_bNoRingFormation) return target;
    target.centre = formation->GetActualPos();
    target.fOuterRadius = formation->GetMaxInputSize();
    target.bPickable = true;
    return target;
}

PickRules::FormationPick MapView::PickFormation(engine::Vec2 p) const
{
    return PickRules::PickFormation(p, GetRingsAvailable(), m_fRatioMultiplier,
                                    [this](int i) { return PickTarget(i); });
}

// Chooses in two steps: the pick rules name a formation and the press's distance fLen, then the
// formation uses that distance to find a ring and says whether it took the press. The held state
// is entered only on a yes; otherwise m_nSelectedID goes back to -1, so a refused press leaves no
// selection behind.
void MapView::Press(engine::Vec2 p)
{
    if (m_state == eGameEnded) return;
    // A press while a ring is held changes nothing.
    if (m_state != eIdle && m_state != eHints) return;

    const PickRules::FormationPick pick = PickFormation(p);
    m_nSelectedID = pick.nIndex;
    const float fLen = pick.fLen;

    if (m_state == eHints) {
        GameRingFormation* formation = FormationAt(m_nSelectedID);
        // While hints are on, a press on any formation but the hinted one is dropped and the hint
        // stays on show.
        if (!formation || m_nSelectedID != m_hintModel.GetHintFormation()) {
            m_nSelectedID = -1;
            return;
        }
        if (formation->OnPointerDown(fLen, m_hintModel.GetHintRing())) {
            // The hint copy stands in for the real ring picture, so it is put away as soon as the
            // real ring is held; otherwise the player would not see the ring being turned.
            m_state = eHintsSelected;
            OnDeactivateHint();
        } else {
            m_nSelectedID = -1;
        }
        return;
    }

    GameRingFormation* formation = FormationAt(m_nSelectedID);
    if (!formation) {
        m_nSelectedID = -1;
        return;
    }
    // Passes -1 because no particular ring is asked for, unlike the hint case above, which names
    // the hint's ring.
    if (formation->OnPointerDown(fLen, -1))
        m_state = eSelected;
    else
        m_nSelectedID = -1;
}

void MapView::OnPointerUp(engine::PointerEventData& eventData)
{
    static_cast<void>(eventData);
    // A release without a held ring is ignored, such as one after a press that missed.
    if (m_state != eSelected && m_state != eHintsSelected) return;
    // The ring's whole release chain (snapping, passing on, locking, recording the move, maybe the
    // next hint) runs first; only then does the board change its state.
    if (GameRingFormation* formation = FormationAt(m_nSelectedID)) formation->OnPointerUp();
    // The state is tested again because the release chain may have changed it. If the game ended
    // meanwhile, neither branch matches and eGameEnded stays.
    m_nSelectedID = -1;
    if (m_state == eHintsSelected)
        m_state = eHints;
    else if (m_state == eSelected)
        m_state = eIdle;
}

// ---------------------------------------------------------------------------------------------------
// Board-wide notices

void MapView::ForwardTurn(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type,
                          TurnRules::Reach reach, bool bRelease)
{
    // Shared by the four notices below, which differ in the reach (rings of the same type or of
    // the other types) and in whether the turn is a drag step or a release. The source formation
    // is skipped, or its own turn would come back to it. If the source no longer exists, all live
    // formations receive the turn.
    const float fAngle = args.second;
    const GameRingFormation* source = args.first.Get();
    for (std::size_t i = 0; i < m_rings.size(); ++i) {
        GameRingFormation* formation = m_rings[i].Get();
        if (formation && formation != source) formation->TakeBoardTurn(fAngle, type, reach, bRelease);
    }
}

void MapView::RotateAllRingsOfType(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type)
{
    ForwardTurn(args, type, TurnRules::Reach::eSameType, false);
}

void MapView::SnapAllRingsOfType(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type)
{
    ForwardTurn(args, type, TurnRules::Reach::eSameType, true);
}

void MapView::RotateAllRings(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type)
{
    ForwardTurn(args, type, TurnRules::Reach::eOtherTypes, false);
}

void MapView::SnapAllRings(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type)
{
    ForwardTurn(args, type, TurnRules::Reach::eOtherTypes, true);
}

// The common guard for indices from picks, levels and hints: -1, an index past the end and a
// destroyed formation all give nullptr. Slots are never removed singly, so an index stays valid
// until ClearMap.
GameRingFormation* MapView::FormationAt(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_rings.size())) return nullptr;
    return m_rings[static_cast<std::size_t>(i)].Get();
}

// A missing formation counts as unlocked, which also keeps IsWon from seeing it as locked.
bool MapView::IsLocked(int formationIndex) const
{
    const GameRingFormation* formation = FormationAt(formationIndex);
    return formation && formation->IsFormationLocked();
}

// The notice does not say which formation changed, so each connection is checked anew against the
// lock state of both its ends.
void MapView::OnFormationLocked(bool bLocked)
{
    for (const auto& link : m_gameConnections) {
        GameConnection* connection = link.Get();
        if (!connection) continue;
        const int left = connection->m_nRingIDLeft;
        const int right = connection->m_nRingIDRight;
        const bool bMade = connection->IsInEndState();
        if (bLocked) {
            if (!WinRules::FillsOnLock(bMade, IsLocked(left), IsLocked(right))) continue;
            // No null check is needed as long as FillsOnLock requires both ends to be locked,
            // because IsLocked is true just for formations that exist. Loosening that rule would
            // make these two lines dereference nullptr.
            FormationAt(left)->GoToConnectionMade();
            FormationAt(right)->GoToConnectionMade();
            connection->GoToEndState();
        } else {
            // Here an end may be missing, since a missing formation counts as unlocked; hence the
            // null checks that the lock branch does without.
            if (!WinRules::EmptiesOnUnlock(bMade, IsLocked(left), IsLocked(right))) continue;
            // A star goes out with any of its connections, even if another one stays made.
            if (GameRingFormation* formation = FormationAt(left)) formation->GoToNoConnection();
            if (GameRingFormation* formation = FormationAt(right)) formation->GoToNoConnection();
            connection->GoToInitialState();
        }
    }
}

// The win is judged when a connection's animation finishes, not at the moment of locking, so the
// fill is seen first. Locks are read afresh: a formation unlocked while the fill was running keeps
// the level from being won.
void MapView::OnConnectionMadeAnimFinished()
{
    // A board with nothing on it is never won; otherwise every formation must be locked. Comes once
    // per arriving fill, so a level can be reported won several times; listeners ignore repeats.
    if (WinRules::IsWon(GetRingsAvailable(), [this](int i) { return IsLocked(i); })) m_onGameplayWon.Invoke();
}

void MapView::RegisterMove(GameRingFormation& ringFormation, int nRingIdx)
{
    // The hint model knows formations by index while the notice brings the object, so the index is
    // looked up by address. A formation that is not on this board is ignored.
    int index = -1;
    for (std::size_t i = 0; i < m_rings.size(); ++i)
        if (m_rings[i].Get() == &ringFormation) index = static_cast<int>(i);
    if (index < 0) return;
    const GameRingContainer* container = ringFormation.GetRingContainer(nRingIdx);
    if (!container) {
        engine::Log::Error("MapView: a move was reported on slot {} that holds no ring", nRingIdx);
        return;
    }
    // The container reports clockwise and the hint moves are stored as counter-clockwise, hence
    // the negation.
    m_hintModel.OnRegisterMove(index, nRingIdx, container->m_fStartRotation, container->GetRotation(),
                               VelquorUtils::UNINITIALIZED_FLOAT, !container->WasLastMovementClockwise());
}

void MapView::OnHintsEnabled(bool bEnabled)
{
    // Hints start from eIdle only; an enable that comes while a ring is held or after the end has
    // no effect here. The tutorial hand is made once, on guided levels, and reused for later hints
    // while it lives.
    if (m_state == eIdle && bEnabled) {
        m_state = eHints;
        if (m_bHasHand && !m_handTutorial && m_handTemplate) m_handTutorial = m_handTemplate(Root());
    } else if (m_state == eHints && !bEnabled) {
        m_state = eIdle;
        OnDeactivateHint();
    }
}

void MapView::OnActivateHint(int hintNo)
{
    static_cast<void>(hintNo); // the model's current step is what is shown
    const HintMove* hint = m_hintModel.GetCurrentHint();
    if (!hint) return;
    GameRingFormation* formation = FormationAt(hint->m_nRingFormationNo);
    if (!formation) {
        engine::Log::Error("MapView: the hint names formation {}, which the board does not have",
                           hint->m_nRingFormationNo);
        return;
    }
    formation->OnActivateHintFor(hint->m_nRingNo, hint->m_fStartRotation, hint->m_fEndRotation,
                                 hint->m_bCounterClockwise);
    if (!m_bHasHand) return;
    engine::GameObject* hand = m_handTutorial.Get();
    // Guards the array index below. By now the formation has already been given the hint, so a bad
    // ring number costs just the hand.
    if (hint->m_nRingNo < 0 || hint->m_nRingNo >= GameRingFormation::c_nSlotCount) return;
    HintRing* hintRing = formation->m_hintRings[static_cast<std::size_t>(hint->m_nRingNo)].Get();
    if (!hand || !hintRing) return;
    // Placed beside the hint ring's slot, then carried by the hint ring so it turns with the sweep.
    engine::GameObject& hintObject = hintRing->GetGameObject();
    // The hand may still hang on the previous hint's ring and carry its turn, so it is first moved
    // to the slot's parent and its position, rotation and scale are set afresh. With R = 100 it
    // lands at (140, -40). Only then is it attached to the hint ring with its placement kept.
    hand->SetParent(hintObject.GetParent(), false);
    const float R = formation->GetMaxInputSize();
    hand->Transform().SetAnchoredPosition({1.4f * R, -0.4f * R});
    hand->Transform().SetLocalRotation(0.0f);
    hand->Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    hand->SetParent(&hintObject, true);
}

// Works on the model's current step, so it has to run before the model moves on; afterwards it
// would address the next hint's ring and leave the old one showing.
void MapView::OnDeactivateHint()
{
    const HintMove* hint = m_hintModel.GetCurrentHint();
    if (!hint) return;
    if (GameRingFormation* formation = FormationAt(hint->m_nRingFormationNo))
        formation->OnDeactivateHint(hint->m_nRingNo);
}

// ---------------------------------------------------------------------------------------------------
// Building and the editor

void MapView::ClearMap()
{
    // Formations and connections go together, because a connection holds indices into m_rings.
    // Clearing both lists makes the next level count from 0 again.
    engine::World& world = GetWorld();
    for (auto it = m_rings.rbegin(); it != m_rings.rend(); ++it)
        if (GameRingFormation* formation = it->Get()) world.Destroy(formation->GetGameObject());
    for (auto it = m_gameConnections.rbegin(); it != m_gameConnections.rend(); ++it)
        if (GameConnection* connection = it->Get()) world.Destroy(connection->GetGameObject());
    m_rings.clear();
    m_gameConnections.clear();
}

// The new formation's index is the size of m_rings before the call. On failure nothing is appended
// and the result is nullptr, so no index is used up.
GameRingFormation* MapView::AddRingFormation()
{
    GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!factory) {
        engine::Log::Error("MapView: no GameRingFactory; the formation is left out");
        return nullptr;
    }
    GameRingFormation* formation = factory->CreateRingFormation();
    if (!formation) return nullptr;
    formation->GetGameObject().SetParent(&Root(), false);
    m_rings.emplace_back(formation);
    return formation;
}

// Returns the angle that the connection reports from its Initialize, or UNINITIALIZED_FLOAT when
// an end, the factory or the connection itself is missing; in those cases nothing is added to
// m_gameConnections.
float MapView::AddConnection(int startID, int endIDs)
{
    GameRingFormation* left = FormationAt(startID);
    GameRingFormation* right = FormationAt(endIDs);
    if (!left || !right) {
        engine::Log::Error(
            "MapView: a connection joins formations {} and {}, but the board has {}; it is left out", startID,
            endIDs, m_rings.size());
        return VelquorUtils::UNINITIALIZED_FLOAT;
    }
    GameRingFactory* factory = GameRingFactory::GetInstance(&GetWorld());
    if (!factory) {
        engine::Log::Error("MapView: no GameRingFactory; the connection is left out");
        return VelquorUtils::UNINITIALIZED_FLOAT;
    }
    GameConnection* connection = factory->CreateConnection();
    if (!connection) return VelquorUtils::UNINITIALIZED_FLOAT;
    engine::GameObject& object = connection->GetGameObject();
    object.SetParent(&Root(), false);
    // Drawn behind the formations.
    object.SetAsFirstSibling();
    const float angle = connection->Initialize(*left, *right, startID, endIDs);
    m_gameConnections.emplace_back(connection);
    return angle;
}

void MapView::AddConnectionWithRingCuts(int startID, int endID)
{
    const float angle = AddConnection(startID, endID);
    // Past this check both formations are known to exist, which is why the calls below use
    // FormationAt without a null test. The exact float comparison works because the marker value
    // is returned unchanged.
    if (angle == VelquorUtils::UNINITIALIZED_FLOAT) return;
    // Turns the connection's angle into a cut angle, and the far end gets the opposite direction
    // so the two cuts face each other. An angle of 30 gives -60 at the start and -240 at the end;
    // the values are passed on without wrapping into [0, 360).
    const float a = angle - 90.0f;
    FormationAt(startID)->CreateCut(a);
    FormationAt(endID)->CreateCut(a - 180.0f);
}

void MapView::LoadFromTemplate(int id, const SerializedTileGroup& group)
{
    if (GameRingFormation* formation = FormationAt(id)) formation->LoadFromTemplate(group);
}

GameRingFormation* MapView::GetRingFormationAt(int id) const
{
    return FormationAt(id);
}

// Indices follow the order in which connections were added. One that AddConnection left out takes
// no place, so later ones move up compared with the level's own list.
GameConnection* MapView::GetGameConnection(int id) const
{
    if (id < 0 || id >= static_cast<int>(m_gameConnections.size())) return nullptr;
    return m_gameConnections[static_cast<std::size_t>(id)].Get();
}
