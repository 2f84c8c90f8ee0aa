#pragma once

// The generator's random numbers: SplitMix64, with its own bounded draw, so that a seed gives the
// same levels on every machine and standard library (std::uniform_int_distribution is not
// specified bit for bit).

#include <cstdint>
#include <vector>

class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : m_state(seed) {}

    // A seed for a sub-stream (level k of a package...), independent of how much this one has drawn.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t salt);

    std::uint64_t Next();
    // Uniform in [lo, hi] (inclusive); lo when hi < lo.
    int Range(int lo, int hi);
    // True with the given probability (0..1).
    bool Chance(double probability);
    template <class T> const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T> void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t m_state;
};
