#pragma once

// The game's one source of uniform random numbers. Seedable, and the same sequence for the same
// seed on every machine (the generator and the mappings to ranges are our own, not the standard
// library's unspecified distributions).

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // A float in [0, 1], both ends included.
    static float Value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max): the top is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Raw 32 bits, for tools that need their own mapping.
    static std::uint32_t NextUInt();
};

} // namespace engine
