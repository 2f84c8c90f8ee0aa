#pragma once

#include <cstdint>

// The two ring enumerations every part of the board shares. GameRing derives from this struct so
// that they read as GameRing::eRingTypes and GameRing::eRingSize; code that must not pull in the
// ring component (level data, configuration, storage) uses RingTypes:: directly.
struct RingTypes {
    // What a dragged ring takes along with it. Stored as one byte in level data; 0..6 are real
    // types, eRingTypeTotal is the count and also means "no type".
    enum eRingTypes : std::uint8_t {
        eRingRotateTypeSame = 0,           // same-type rings on every formation turn the same way
        eRingRotateFormationOpposite = 1,  // the other rings of its formation turn the opposite way
        eRingRotateAllSame = 2,            // every ring on the board turns the same way
        eRingRotateFormationSame = 3,      // the other rings of its formation turn the same way
        eRingRotateFormationDifferent = 4, // the other rings of its formation turn by a fraction
        eRingRotateTypeOpposite = 5,       // same-type rings on every formation turn the opposite way
        eRingRotateAllSameButType = 6,     // every ring of another type on the board turns the same way
        eRingTypeTotal = 7,
    };

    // The size of a ring slot; the formation template orders its slots big (outermost) to micro.
    enum eRingSize : std::uint8_t {
        eRingMicro = 0,
        eRingSmall = 1,
        eRingMedium = 2,
        eRingBig = 3,
        eRingSizeTotal = 4,
    };
};
