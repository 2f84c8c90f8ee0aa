/*
 * Steps a 64-bit state and scrambles it into each draw; Range and Chance shape those draws using
 * plain integer and double arithmetic.
 */
#include "LevelRandom.h"

std::uint64_t LevelRandom::Mix(std::uint64_t seed, std::uint64_t salt)
{
    LevelRandom random(seed ^ (salt * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull));
    random.Next();
    return random.Next();
}

std::uint64_t LevelRandom::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelRandom::Range(int lo, int hi)
{
    // An empty or single-value range uses up no draw.
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1u;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit)
        draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

bool LevelRandom::Chance(double probability)
{
    if (probability <= 0.0) return false;
    if (probability >= 1.0) return true;
    // Keeps 53 bits, which a double holds exactly, giving a value in [0, 1).
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < probability;
}
