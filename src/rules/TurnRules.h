#pragma once

// What a turn of one ring does to every other ring on the board, by the dragged ring's type. The
// board's formations pass turns on by these answers, and the level solver and generator plan with
// them, so the rule of each type is written here once.
//
//   type of the dragged ring        its formation's other rings    rings of other formations
//   0 eRingRotateTypeSame           same type, same way            same type, same way
//   1 eRingRotateFormationOpposite  all, opposite way              none
//   2 eRingRotateAllSame            all, same way                  all, same way
//   3 eRingRotateFormationSame      all, same way                  none
//   4 eRingRotateFormationDifferent all, by the fraction k         none
//   5 eRingRotateTypeOpposite       same type, opposite way        same type, opposite way
//   6 eRingRotateAllSameButType     other types, same way          other types, same way
//
// Angles are single-precision degrees, counter-clockwise positive, computed exactly as the board
// applies them (a ring turned "the opposite way" takes -a, not a * -1 rounded otherwise).

#include <cstdint>

#include "core/RingTypes.h"

class TurnRules {
public:
    // Which rings besides the dragged one a turn reaches.
    enum class Reach : std::uint8_t {
        eNone,       // none
        eSameType,   // rings of the dragged ring's type
        eOtherTypes, // rings of any other type
        eAll,        // every ring
    };

    // How one turn of the dragged ring is passed on.
    struct Pass {
        Reach partners = Reach::eNone; // the other shown rings of the dragged ring's formation
        float fPartners = 0.0f;        // the turn each reached partner takes, degrees
        Reach board = Reach::eNone;    // the rings of every other formation
        float fBoard = 0.0f;           // the turn each reached ring elsewhere takes, degrees
        // What the dragged ring's notice record reads afterwards (the container reads it back: it
        // is the frame's turn as the partners took it for the fraction and opposite types).
        float fOwn = 0.0f;
        // Release only: the reached rings turned against the dragged one and settle by rounding
        // to a section.
        bool bOpposite = false;
        // Release only: the reached partners turned by a fraction and work out anew whether they
        // rest half a section off the grid.
        bool bFraction = false;
    };

    // One frame of a drag. fTurn: the frame's turn in [0, 360) (d counter-clockwise gives d,
    // d clockwise gives 360 - d). fInfluence: the fraction k of an eRingRotateFormationDifferent
    // ring, which passes its turn on signed (a - 360 past the half turn).
    static Pass Drag(RingTypes::eRingTypes type, float fTurn, float fInfluence);
    // The end of a drag. fCorrection: the dragged ring's final correcting turn, signed degrees.
    static Pass Release(RingTypes::eRingTypes type, float fCorrection, float fInfluence);

    // Whether `reach` of a turn of a ring of type `dragged` takes a ring of type `other`.
    static bool Reaches(Reach reach, RingTypes::eRingTypes dragged, RingTypes::eRingTypes other);

    // Half sections a ring of type `other` moves when a ring of type `dragged` is dragged one
    // whole section counter-clockwise (the dragged ring itself moves 2); bSameFormation: the two
    // rings share a formation. The planning picture of the solver: every move adds.
    static int HalfSectionsMoved(RingTypes::eRingTypes dragged, RingTypes::eRingTypes other,
                                 bool bSameFormation, float fInfluence);
};
