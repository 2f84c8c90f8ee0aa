#pragma once

// Finds a shortest solution of a level in the discrete picture (DiscreteLevel): the fewest drags
// (ring r by m sections, 1 <= |m| <= the longest drag) that bring every ring onto one of its
// valid rotations, 0 or, for a ring whose cuts pair up, 180.
//
// Because moves commute, only each ring's total turn matters, and a ring's total turn costs as
// many drags as it takes to cover it: one for any turn of a ring whose moves only shift rings by
// whole sections (a turn t and t + N sections are the same), one or two for a green ring. So the
// search is over total turns: the rings' goal is a linear system modulo 2N (ModularSystem), and a
// branch-and-bound walk over its exact solution set finds the cheapest. The walk is complete, so
// when it finishes the answer is proved shortest; past its node limit the level is reported as
// beyond the search limit, with the best solution found so far, if any.

#include <cstdint>
#include <string>
#include <vector>

#include "DiscreteLevel.h"
#include "core/SerializedMove.h"

class LevelSolver {
public:
    struct Options {
        int nMaxStepSections = 0;              // longest drag; 0: half a turn (N / 2 sections)
        std::uint64_t nNodeLimit = 50'000'000; // partial assignments tried before giving up
    };

    struct Move {
        int ring = 0;     // index into DiscreteLevel::m_rings
        int sections = 0; // signed, counter-clockwise positive, 1..max step in size
    };

    enum class eStatus {
        eSolved,      // a shortest solution (proved)
        eUnsolvable,  // no sequence of moves solves it
        eBeyondLimit, // the search stopped at its node limit; `moves` is the best found, if any
    };

    struct Result {
        eStatus status = eStatus::eUnsolvable;
        std::vector<Move> moves; // in playing order
        bool bFound = false;     // `moves` is a solution (always when eSolved)
        std::uint64_t nNodes = 0;
    };

    static Result Solve(const DiscreteLevel& level, const std::vector<int>& start, const Options& options);
    static Result Solve(const DiscreteLevel& level, const Options& options)
    {
        return Solve(level, level.StartState(), options);
    }

    // Total turns per ring (sections, signed) as drags, in the order a player is least likely to
    // trip over: rings that move by whole sections first, green rings last, each in board order.
    static std::vector<Move> Sequence(const DiscreteLevel& level, const std::vector<int>& totals,
                                      int nMaxStep);

    // The moves as a level's recorded solution, from `start`: each step names the ring, its
    // rotation before and after (degrees in [0, 360)) and its direction.
    static std::vector<SerializedMove> ToHints(const DiscreteLevel& level, const std::vector<int>& start,
                                               const std::vector<Move>& moves);

    static const char* StatusName(eStatus status);
};
