#include "engine/Random.h"

namespace engine {

namespace {
// xorshift128: small, fast and fully specified.
struct State {
    std::uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
};
State g_state;
} // namespace

void Random::InitState(std::uint32_t seed)
{
    // Spread the seed over the state with a multiplier so nearby seeds diverge quickly; never all zero.
    g_state.x = seed;
    g_state.y = g_state.x * 1812433253u + 1u;
    g_state.z = g_state.y * 1812433253u + 1u;
    g_state.w = g_state.z * 1812433253u + 1u;
    if ((g_state.x | g_state.y | g_state.z | g_state.w) == 0) g_state.w = 1;
    for (int i = 0; i < 8; ++i)
        NextUInt();
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t t = g_state.x ^ (g_state.x << 11);
    g_state.x = g_state.y;
    g_state.y = g_state.z;
    g_state.z = g_state.w;
    g_state.w = g_state.w ^ (g_state.w >> 19) ^ (t ^ (t >> 8));
    return g_state.w;
}

float Random::Value()
{
    // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max)
{
    const float value = min + (max - min) * Value();
    // Rounding can step a hair past max; the range is closed.
    if (min <= max) return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

} // namespace engine
