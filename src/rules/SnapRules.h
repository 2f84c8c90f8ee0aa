#pragma once

// Where a ring comes to rest: its solved (valid) rotations, snapping on release and when a turn
// passed on from another ring ends, rounding to a section, and the lock look while it moves. Plain
// functions of the ring's stored rotation, computed in single precision exactly as the board's
// ring containers apply them; the container keeps the states, notices and look.
//
// A rotation is the ring's stored Z angle in degrees, as engine::NormalizeDegrees leaves it: in
// [0, 360), or a hair below 0 for a hair below a full turn.

#include <cstdint>
#include <vector>

class SnapRules {
public:
    // A settling partner within this many degrees of a valid rotation snaps onto it.
    static constexpr float c_fPartnerSnapDegrees = 2.0f;
    // A ring turned by a fraction rests half a section off the grid within this many degrees.
    static constexpr float c_fHalfGridTolerance = 0.1f;

    // The board's grid: a section and half of it (degrees; a section of 0 or less means the
    // configuration has not started, and nothing is rounded), and the snap threshold (degrees).
    struct Grid {
        float fSection = 45.0f;
        float fHalfSection = 22.5f;
        float fSnap = 10.0f;
    };

    // How a ring settles: turn it by fTurn when bTurns (one turn, where the ring rests is
    // Turned(z, fTurn)), then go to the outcome.
    struct Settle {
        enum eOutcome : std::uint8_t {
            eUnchanged, // the ring keeps its state
            eIdle,      // at rest off every valid rotation
            eSnapped,   // at rest on a valid rotation
        };
        bool bTurns = false;
        float fTurn = 0.0f;
        eOutcome outcome = eUnchanged;
        // Release only: it snapped straight onto a valid rotation within the threshold, without
        // rounding to a section (the container then tells its notices in that order).
        bool bOnSolved = false;
    };

    // Round half to even, as snapping counts sections: 0.5 -> 0, 1.5 -> 2, -0.5 -> 0, -1.5 -> -2.
    static float RoundHalfToEven(float p);
    // Where a ring resting at z rests after a turn of d degrees.
    static float Turned(float z, float d);

    // The solved rotations of a ring from its cuts' angles relative to its starting rotation: 0
    // first, then 180 once per pair of cuts facing each other across the centre (within a degree),
    // but only 0 when any cut is left without such a partner.
    static std::vector<float> ValidRotations(std::vector<float> cuts);
    // Whether z lies within fThreshold of a valid rotation, not wrapping round (the start check).
    static bool IsWithin(float z, const std::vector<float>& valid, float fThreshold);
    // The lock look of a moving ring: within fLock of a valid rotation, either way round.
    static bool LooksLocked(float z, const std::vector<float>& valid, float fLock);

    // The dragged ring let go at z: onto a valid rotation within the snap threshold, else to the
    // nearest section (ties to even), or to the half-grid point below it for a ring that rests
    // half a section off the grid (bFromHalf), which then never counts as snapped.
    static Settle Release(float z, const std::vector<float>& valid, const Grid& grid, bool bFromHalf);
    // A ring that turned along with a dragged one, now at z after the release's correcting turn.
    // bOpposite: it turned against the dragged one (rounds to a section as on release);
    // bFraction: it was turned by a fraction (bFromHalf is worked out anew, in place).
    static Settle Partner(float z, const std::vector<float>& valid, const Grid& grid, bool& bFromHalf,
                          bool bOpposite, bool bFraction);
};
