#pragma once

// Contents
//   1. Board-wide notices   hints on/off, show step n, put the level back to its start
//   2. Called by the board  build, reset, reload, win, moves
//   3. The hint button
//   4. The current step     what the board shows and lets the player press
//   5. State

#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "engine/WorldLocal.h"
#include "hints/HintMove.h"

class LevelObject;

// The hint state of the level on one board: the level's recorded solution, the moves the player
// has made since the board was last built, and whether hints are shown and which step.
//
// Asked for a hint, it compares the player's moves with the start of the solution: while they
// match, the next step is shown; once the player has left the solution's path, the level is put
// back to its initial position (through s_onReloadToInitial) and the solution is shown from its
// first step. While hints are on it follows the player: a move that performs the shown step
// advances to the next one, and a move of the shown ring that stops elsewhere re-aims the step
// from where the ring now rests.
//
// A plain object owned by its board (MapView::m_hintModel), living as long as the board; its notices
// are static and so reach whichever board and HUD have registered. Main thread only. The reload
// re-enters the model (it rebuilds the board, which resets and reloads this very model), so nothing
// here touches the model's state after invoking it.
class HintModel {
public:
    // The index answers of the next-step search besides a step index.
    static constexpr int c_nNoMoveYet = -1;       // no move made yet: show the first step
    static constexpr int c_nLeftTheSolution = -2; // the moves are not the solution's start
    // Degrees within which a move's end rotation counts as a step's end rotation (inclusive).
    static constexpr float c_fEndRotationTolerance = 2.0f;

    // --- 1. Board-wide notices ---------------------------------------------------------------
    // Hints switched on (true) or off (false); the board and the HUD's hint button listen.
    // One of each per world; a model attached to its board's world (SetWorld) raises its own.
    static inline engine::WorldLocal<engine::Multicast<bool>> s_onHintsEnabled;
    // Show step n of the solution; the board listens (it shows GetCurrentHint()).
    static inline engine::WorldLocal<engine::Multicast<int>> s_onActivateHint;
    // Put the level back to its initial position, rebuilding the board from scratch; the flow
    // controller sets it to its reload when the game scene opens. Hints need it set.
    static inline engine::WorldLocal<engine::Callback<>> s_onReloadToInitial;

    static engine::ListenerId RegisterOnHintsEnabled(std::function<void(bool)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnHintsEnabled(engine::ListenerId id);
    static engine::ListenerId RegisterOnActivateHint(std::function<void(int)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnActivateHint(engine::ListenerId id);
    // The same in a given world (a board registers in its own, even while another world is current).
    static engine::ListenerId RegisterOnHintsEnabled(engine::World& world, std::function<void(bool)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnHintsEnabled(engine::World& world, engine::ListenerId id);
    static engine::ListenerId RegisterOnActivateHint(engine::World& world, std::function<void(int)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnActivateHint(engine::World& world, engine::ListenerId id);

    // The world whose notices this model raises; unset, the current world's.
    void SetWorld(engine::World& world) { m_world = &world; }

    // --- 2. Called by the board --------------------------------------------------------------
    // The board built `lvl`: takes its recorded solution; no step is current. A guided level
    // switches hints on (shown once the board calls OnLevelReloaded); otherwise hints keep their
    // state, so hints that were on before a rebuild stay on.
    void InitializeOnMapLoad(const LevelObject& lvl);
    // The board was cleared before a (re)build: the player's moves are forgotten and the next press
    // of the hint button counts as a first use again.
    void OnLevelReset();
    // The board was rebuilt, or started, with hints on: shows the first step. Nothing when hints
    // are off.
    void OnLevelReloaded();
    // The level is won: hints go off, with the notice.
    void OnGameEnded();
    // A ring move ended: formation and slot positions, the ring's rotation when the drag began and
    // now (degrees in [0, 360)), a second accepted end (the "never set" marker for a player's move)
    // and whether the last movement was counter-clockwise. Always recorded; while hints are on it
    // advances or re-aims the shown step, and performing the last step switches hints off without
    // a notice (the win that follows sends it).
    void OnRegisterMove(int formationID, int ringID, float startRotation, float endRotation,
                        float endRotation2, bool bCounterClockwise);

    // --- 3. The hint button ------------------------------------------------------------------
    // Switches hints on or off (with the notice). Switched on, it shows the step after the player's
    // moves, the first step before any move, or, when the moves have left the solution, rebuilds
    // the level through s_onReloadToInitial, which ends with the first step shown. The first press
    // after a (re)build reports "hintsButtonClicked". Changes nothing in the player save.
    void OnHintsPressed();

    // --- 4. The current step -----------------------------------------------------------------
    // The step shown, or nullptr when none is: before hints are asked for, on a level without
    // recorded steps, or when every step is done. The pointer stays valid until the model next
    // changes.
    const HintMove* GetCurrentHint() const;
    // Formation and slot positions of the current step; -1 when there is no current step, so a
    // press while hints are shown but no step is current matches no formation and presses nothing.
    int GetHintFormation() const;
    int GetHintRing() const;
    bool IsHintEnabled() const { return m_bEnabled; }

    // --- 5. State ----------------------------------------------------------------------------
    std::vector<HintMove> m_hints; // the level's solution, in playing order
    std::vector<HintMove> m_moves; // the player's moves since the level was last (re)built
    bool m_bEnabled = false;       // hints are shown
    // Index in m_hints of the step shown; -1 after a build until hints are asked for. May stand
    // outside m_hints (see GetCurrentHint) while hints are on.
    int m_nCurrentHint = -1;
    bool m_bIsHintEnabledInLevel = false; // hints were on at least once since the last build

private:
    // The step to show after the player's moves: their count when they are exactly the solution's
    // start (each within c_fEndRotationTolerance of its step's main end rotation), c_nNoMoveYet
    // before any move, c_nLeftTheSolution otherwise.
    int GetNextHint() const;
    // The current step for changing it, or nullptr (as GetCurrentHint).
    HintMove* CurrentHint();
    engine::World* m_world = nullptr; // see SetWorld
    template <class T> T& In(const engine::WorldLocal<T>& notice) const
    {
        return m_world ? notice.In(*m_world) : notice.Get();
    }
};
