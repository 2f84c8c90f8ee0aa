#pragma once

// Proves a level by playing its recorded solution on the real board through the real pointer
// path, as a hand would: for each step it presses on the ring (on the side away from the other
// formations, so the board's own pick takes that ring), drags round the formation's centre in the
// step's direction a few degrees a frame, and lets go a few degrees short of or past the end
// rotation, never exactly on it.
//
// What it checks, and why each matters:
// - the board does not load solved (a level whose formations all load locked is won with no move);
// - every step: the press takes the named ring, the ring stands at the step's start rotation, and
//   after the release it rests at the step's end rotation with nothing left moving, and the board
//   recorded the move for the hints;
// - no step before the last leaves every formation locked (the solution has no moves to spare);
// - after the last step the board reports the win;
// - every ring ends snapped on one of its valid rotations (a formation can lock with a ring a few
//   degrees off, because resting rings are not re-checked), and every ring of a connection's two
//   formations has a cut facing that connection (the board never compares cuts with bars: a level
//   whose cuts miss its bars still "wins").
//
// Releases: a ring resting half a section off the grid lands on the half-grid point below the
// nearest section, so such a ring is always let go a little counter-clockwise of its target;
// other rings alternate between short of and past the target.

#include <cstdint>
#include <string>

class HeadlessBoard;
class LevelObject;

class LevelVerifier {
public:
    struct Options {
        float fDragStepDegrees = 5.0f;      // pointer turn per frame while dragging
        float fReleaseOffsetDegrees = 3.0f; // how far from the end rotation the hand lets go
        float fWinWaitSeconds = 0.6f;       // after the last release (a fill takes 0.3 s)
        float fAngleTolerance = 0.5f;       // degrees, for start, end and final rotations
        float fCutTolerance = 1.0f;         // degrees, for a cut facing its bar
    };

    struct Verdict {
        bool bOk = false;
        int nFailedStep = -1;     // 0-based index into m_hints; -1 when the fault is not a step's
        int nSteps = 0;           // steps of the recorded solution
        std::string message;      // empty when bOk; names the step ("step 3 of 7 (m_hints[2])")
        std::int64_t nFrames = 0; // frames the replay took
    };

    explicit LevelVerifier(HeadlessBoard& board) : m_board(board) {}
    LevelVerifier(HeadlessBoard& board, const Options& options) : m_board(board), m_options(options) {}

    Verdict Verify(const LevelObject& level);

private:
    HeadlessBoard& m_board;
    Options m_options;
};
