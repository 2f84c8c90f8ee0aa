#pragma once

// Plays the demo board's levels by their recorded solutions, as a hand would: for each move it
// presses on the ring where the board will pick that ring, drags round the formation's centre a
// few degrees a frame, and releases a few degrees past the target on the counter-clockwise side
// (a release exactly on the grid, or short of it on that side, is not how a player lets go). Input
// goes through engine::Input like the mouse's, so the whole pointer path is exercised. Used by
// --autoplay as a demo and a soak, and by the tests.

#include <string>

#include "engine/Math.h"

namespace engine {
class World;
}
class DemoBoardScene;
class GameRingFormation;
class MapView;

class Autoplayer {
public:
    // Degrees the pointer turns per frame while dragging, and how far past the target it lets go.
    static constexpr float c_fStepDegrees = 5.0f;
    static constexpr float c_fReleasePastDegrees = 3.0f;
    // Seconds: the pause before each move, after a release, and the wait for the win.
    static constexpr float c_fThinkSeconds = 0.25f;
    static constexpr float c_fSettleSeconds = 0.35f;
    static constexpr float c_fWinTimeoutSeconds = 6.0f;

    explicit Autoplayer(engine::World& world) : m_world(world) {}

    // Before each frame, with the frame's time step: queues this frame's pointer events.
    void Tick(float deltaSeconds);

    // Every level of one pass has been played (won or given up).
    bool IsFinished() const { return m_bFinished; }
    int LevelsWon() const { return m_nWon; }
    int LevelsFailed() const { return m_nFailed; }

private:
    enum class Step { WaitForBoard, Think, Drag, Release, Settle, WaitForWin };

    DemoBoardScene* Scene() const;
    void BeginMove(MapView& board);
    // A point (screen pixels) where a press picks slot `slot` of formation `formation`, or false.
    bool FindPressPoint(const MapView& board, int formation, int slot, engine::Vec2& out) const;
    void Fail(const std::string& why);

    engine::World& m_world;
    Step m_step = Step::WaitForBoard;
    int m_nLevel = -1;   // level being played
    int m_nWinsSeen = 0; // the scene's win count when this level began
    std::size_t m_nHint = 0;
    float m_fTimer = 0.0f;
    engine::Vec2 m_centre;  // of the dragged ring, screen pixels
    float m_fRadius = 0.0f; // of the pointer's circle, screen pixels
    float m_fAngle = 0.0f;  // the pointer's angle now, degrees
    float m_fLeft = 0.0f;   // degrees still to turn, signed
    bool m_bFinished = false;
    int m_nWon = 0;
    int m_nFailed = 0;
};
