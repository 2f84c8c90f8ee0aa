#pragma once

// The hint state of the level on one board: the level's recorded solution, the moves the player has
// made since the board was last built, and whether hints are shown and which step.
//
// This first version records the player's moves and keeps hints off: the hint button, a guided level
// and a reload do not switch them on, so no step is ever current. The board talks to it only through
// the members below, which the full model keeps, so it can replace this one without the board
// changing. A plain object owned by its board (MapView::m_hintModel); its notices are static and so
// reach whichever board and HUD have registered. Main thread only.

#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "hints/HintMove.h"

class LevelObject;

class HintModel {
public:
    // --- Board-wide notices ------------------------------------------------------------------
    // Hints switched on (true) or off (false); the board and the HUD's hint button listen.
    static inline engine::Multicast<bool> s_onHintsEnabled;
    // Show step n of the solution; the board listens.
    static inline engine::Multicast<int> s_onActivateHint;
    // Put the level back to its initial position; the flow controller sets it to its reload.
    static inline engine::Callback<> s_onReloadToInitial;

    static engine::ListenerId RegisterOnHintsEnabled(std::function<void(bool)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnHintsEnabled(engine::ListenerId id);
    static engine::ListenerId RegisterOnActivateHint(std::function<void(int)> callback,
                                                     const void* owner = nullptr);
    static void UnregisterOnActivateHint(engine::ListenerId id);

    // --- Called by the board -----------------------------------------------------------------
    // The board built `lvl`: takes its recorded solution; no step is current.
    void InitializeOnMapLoad(const LevelObject& lvl);
    // The board was cleared before a (re)build: the player's moves are forgotten.
    void OnLevelReset();
    // The board was rebuilt, or started, with hints on; shows the first step when hints are on.
    void OnLevelReloaded();
    // The level is won: hints go off.
    void OnGameEnded();
    // The hint button. Hints stay off in this version.
    void OnHintsPressed();
    // A ring move ended: formation and slot positions, the ring's rotation when the drag began and
    // now (degrees in [0, 360)), a second accepted end (the "never set" marker for a player's move)
    // and whether the last movement was counter-clockwise.
    void OnRegisterMove(int formationID, int ringID, float startRotation, float endRotation,
                        float endRotation2, bool bCounterClockwise);

    // The step shown, or nullptr when none is (before hints are asked for, or past the end). The
    // pointer stays valid until the model next changes.
    const HintMove* GetCurrentHint() const;
    // Formation and slot positions of the current step; -1 when there is no current step.
    int GetHintFormation() const;
    int GetHintRing() const;
    bool IsHintEnabled() const { return m_bEnabled; }

    // --- State -------------------------------------------------------------------------------
    std::vector<HintMove> m_hints;        // the level's solution, in playing order
    std::vector<HintMove> m_moves;        // the player's moves since the level was last (re)built
    bool m_bEnabled = false;              // hints are shown
    int m_nCurrentHint = -1;              // index in m_hints of the step shown; -1 until hints are asked for
    bool m_bIsHintEnabledInLevel = false; // hints were on at least once since the last build
};
