#pragma once

// Contents
//   1. States and links     the board's states, its root, formations and connections
//   2. Level manager calls  Initialize, Reset, LoadLevel, the win, the menu, spawn and despawn
//   3. Pointer input        press, release, begin-drag
//   4. Board-wide notices   the handlers the board points the shared notices at
//   5. Editor calls

#include <cstdint>
#include <functional>
#include <vector>

#include "board/GameRing.h"
#include "board/GameRingFormation.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "hints/HintModel.h"
#include "rules/PickRules.h"
#include "rules/TurnRules.h"

namespace engine {
class GameObject;
}
class GameConnection;
class LevelObject;
class SerializedMove;
class SerializedTileGroup;

// The board of one level. It builds the level's formations and connections, fits itself to the
// screen, routes each press to the formation and ring under the finger, carries the turns of
// board-wide ring types from one formation to all the others, makes and unmakes connections as
// formations lock and unlock, reports the win, shows the hint model's hints, and plays its entry,
// exit and menu animations.
//
// The level manager creates one board per level (from the scene template, which gives the board's
// object an input-catching image over its whole area and a root under it) and drives it through
// Initialize, Reset, LoadLevel, AnimateSpawn, AnimateDespawn, OnGameEnded and OnGameMenuOpened.
// The board points the shared static notices of the formations, connections and hint model at
// itself; only one board is played at a time, and an outgoing board stays registered until it is
// destroyed (its formation notices are taken over by the next board and are harmless once it is
// gone).
class MapView : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IBeginDragHandler {
public:
    // --- 1. States and links -------------------------------------------------------------------
    enum eState : std::uint8_t {
        eNotInitialized = 0,
        eIdle = 1,
        eSelected = 2,      // a ring is held after a free press
        eHintsSelected = 3, // the hinted ring is held
        eHints = 4,         // hints are shown; only the hinted ring can be pressed
        eGameEnded = 5,
        eMapEditor = 6, // declared; never entered
    };

    // The farthest a press may land from a formation's outer ring and still reach it, screen pixels.
    static constexpr float c_fMaximumDistance = PickRules::c_fMaximumDistance;

    HintModel m_hintModel; // the hint state of this board's level; lives as long as the board
    // Scales of the root while the game menu is open and normally; authored, and rescaled once by
    // Initialize for screens wider than 9:16.
    float m_fScaledDownSize = 0.8f;
    float m_fNormalSize = 1.0f;
    // The board's root: parent of every formation and connection, and the object that is scaled.
    // The template sets it; without one the board's own object serves.
    engine::WeakRef<engine::GameObject> m_transform;
    // Builds the pointing hand of guided levels under `parent`; set by the template. Unset: no hand.
    std::function<engine::GameObject*(engine::GameObject& parent)> m_handTemplate;
    std::vector<engine::WeakRef<GameRingFormation>> m_rings;        // level order: index = formation index
    std::vector<engine::WeakRef<GameConnection>> m_gameConnections; // level order
    engine::Multicast<> m_onGameplayWon;                            // the win notice
    int m_nSelectedID = -1;          // formation holding the current press; -1 for none
    float m_fRatioMultiplier = 1.0f; // screen pixels per board canvas unit; set by Initialize
    engine::WeakRef<engine::GameObject> m_handTutorial; // the pointing hand while it is shown
    bool m_bHasHand = false;                            // the level is a guided level
    eState m_state = eNotInitialized;

    eState GetState() const { return m_state; }

    // --- 2. Level manager calls ----------------------------------------------------------------
    // Fits the board to the screen (GameConfig's screen statics must be set). Runs once per board:
    // a second call would scale it again.
    void Initialize();
    // Back to eIdle with no formation and no connection (both destroyed, last first).
    void Reset();
    // Builds `lvl` on a board that was just created or Reset.
    void LoadLevel(const LevelObject& lvl);
    engine::ListenerId RegisterOnGameplayWon(std::function<void()> callback, const void* owner = nullptr);
    void UnRegisterOnGameplayWon(engine::ListenerId id);
    // The level is won: the board stops taking presses and plays its win ripples.
    void OnGameEnded();
    void OnHintsPressed();
    // Scales the board down while the game menu is open, back when it closes.
    void OnGameMenuOpened(bool bOpened);
    // The entry transition: the root grows from half its normal scale in TRANSITION_DURATION.
    void AnimateSpawn();
    // The exit transition: the root grows to three times its normal scale while everything fades.
    void AnimateDespawn();

    // --- 3. Pointer input (through the engine's pointer router) ---------------------------------
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Does what OnPointerDown does; a drag that begins while a ring is held therefore changes nothing.
    void OnBeginDrag(engine::PointerEventData& eventData) override;

    // The formation a press at p (screen pixels) takes by the board's pick, and how far from its
    // centre, whatever state the board is in; the autoplayer and the level tools aim with it.
    PickRules::FormationPick PickFormation(engine::Vec2 p) const;
    // Formation i as a press sees it.
    PickRules::Target PickTarget(int i) const;

    // --- 4. Board-wide notices -----------------------------------------------------------------
    void OnFormationLocked(bool bLocked);
    void OnConnectionMadeAnimFinished();
    // Each calls the same-named operation of every formation but args.first, in list order,
    // through ForwardTurn.
    void RotateAllRingsOfType(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type);
    void SnapAllRingsOfType(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type);
    void RotateAllRings(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type);
    void SnapAllRings(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type);
    // The one road of a turn to the other formations: each formation but the one it comes from
    // takes args.second degrees on the rings `reach` of a turn by a `type` ring takes.
    void ForwardTurn(GameRingFormation::FormationArgs& args, GameRing::eRingTypes type,
                     TurnRules::Reach reach, bool bRelease);
    // A drag ended on slot nRingIdx (0..3) of `ringFormation`: the move goes to the hint model.
    void RegisterMove(GameRingFormation& ringFormation, int nRingIdx);
    void OnHintsEnabled(bool bEnabled);
    void OnActivateHint(int hintNo);
    void OnDeactivateHint();

    // --- 5. Editor calls -----------------------------------------------------------------------
    // Destroys every formation and connection, last first, emptying the lists.
    void ClearMap();
    // A new formation from the factory, under the root, appended; nullptr without a factory.
    GameRingFormation* AddRingFormation();
    // A new connection between two formations (indices into m_rings), drawn behind the formations;
    // returns its angle in degrees, or UNINITIALIZED_FLOAT (with a log line) when an index is out
    // of range or there is no factory.
    float AddConnection(int startID, int endIDs);
    // AddConnection, then cuts facing it on every ring of both formations.
    void AddConnectionWithRingCuts(int startID, int endID);
    void LoadFromTemplate(int id, const SerializedTileGroup& group);
    int GetRingsAvailable() const { return static_cast<int>(m_rings.size()); }
    // nullptr when out of range.
    GameRingFormation* GetRingFormationAt(int id) const;
    int GetConnectionsAvailable() const { return static_cast<int>(m_gameConnections.size()); }
    GameConnection* GetGameConnection(int id) const;
    // The board offers the editor no captured hints.
    int GetHintsAvailable() const { return -1; }
    const SerializedMove* GetHint(int) const { return nullptr; }
    void StartHintsCapture() {}
    void EndHintsCapture() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject& Root() const;
    // The press algorithm shared by OnPointerDown and OnBeginDrag; `p` in screen pixels.
    void Press(engine::Vec2 p);
    // Calls `action(formation)` for every live formation but `source`, in list order.
    // Formation i while it lives and i is in range, else nullptr.
    GameRingFormation* FormationAt(int i) const;
    bool IsLocked(int formationIndex) const;

    engine::ListenerId m_connectionListener = 0;
    engine::ListenerId m_hintsEnabledListener = 0;
    engine::ListenerId m_activateHintListener = 0;
};
