/*
 * Works out, in degrees, how far a released ring turns to settle and whether a partner ring turns
 * too. ValidRotations builds a list of solved angles that starts with 0; Release and Partner read
 * the first entry unchecked, so the list they get must not be empty. Release, and Partner for an
 * opposite ring, try a direct snap to a valid angle before falling back to the section grid.
 */
#include "rules/SnapRules.h"

#include <cmath>
#include <cstddef>

#include "core/VelquorUtils.h"
#include "engine/Math.h"

float SnapRules::RoundHalfToEven(float p)
{
    if (p >= 0.0f) {
        const float whole = std::trunc(p);
        if (p - whole != 0.5f) return std::floor(p + 0.5f);
        return std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
    }
    const float whole = std::trunc(p);
    if (p - whole != -0.5f) return std::ceil(p - 0.5f);
    return std::fmod(whole, 2.0f) == 0.0f ? whole : whole - 1.0f;
}

float SnapRules::Turned(float z, float d)
{
    return engine::NormalizeDegrees(z + d);
}

// Pairs each angle with another about half a turn away, within 1 degree. If all pair up, 180 is
// added once per pair, so it can repeat; one angle without a partner, as with any odd count,
// leaves only 0.
std::vector<float> SnapRules::ValidRotations(std::vector<float> pool)
{
    std::vector<float> valid{0.0f};
    if (pool.size() < 2) return valid;
    while (!pool.empty()) {
        const float a = pool.back();
        const std::size_t last = pool.size() - 1;
        std::size_t partner = last;
        for (std::size_t j = last; j-- > 0;) {
            const float b = pool[j];
            if (std::fabs(b + (180.0f - VelquorUtils::Trim(a))) <= 1.0f ||
                std::fabs(a + (180.0f - VelquorUtils::Trim(b))) <= 1.0f) {
                partner = j;
                break;
            }
        }
        if (partner == last) return {0.0f};
        valid.push_back(180.0f);
        pool.pop_back();
        // partner is below last, so its index still holds after pop_back.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(partner));
    }
    return valid;
}

bool SnapRules::IsWithin(float z, const std::vector<float>& valid, float fThreshold)
{
    for (float v : valid)
        if (std::fabs(v - z) <= fThreshold) return true;
    return false;
}

bool SnapRules::LooksLocked(float z, const std::vector<float>& valid, float fLock)
{
    for (float v : valid)
        if (std::fabs(z - v) <= fLock || VelquorUtils::Trim(v - z) <= fLock) return true;
    return false;
}

SnapRules::Settle SnapRules::Release(float z, const std::vector<float>& valid, const Grid& grid,
                                     bool bFromHalf)
{
    Settle settle;
    settle.bTurns = true;
    // The first valid angle within fSnap wins over the grid; a ring coming from a half position
    // skips this test.
    if (!bFromHalf)
        for (float v : valid)
            if (std::fabs(v - z) <= grid.fSnap) {
                settle.fTurn = v - z;
                settle.outcome = Settle::eSnapped;
                settle.bOnSolved = true;
                return settle;
            }

    const float fSection = grid.fSection;
    float d = 0.0f;
    if (fSection > 0.0f) {
        // With section 45, z = 50 rounds to 1 section and d = -5. From half, with half section
        // 22.5, z = 80 gives 10 - 22.5 = -12.5 and lands on 67.5.
        const float n = RoundHalfToEven(z / fSection);
        d = valid[0] + n * fSection - z;
        if (bFromHalf) d -= grid.fHalfSection;
    }
    settle.fTurn = d;
    settle.outcome =
        !bFromHalf && std::fabs(valid[0] - Turned(z, d)) <= grid.fSnap ? Settle::eSnapped : Settle::eIdle;
    return settle;
}

SnapRules::Settle SnapRules::Partner(float z, const std::vector<float>& valid, const Grid& grid,
                                     bool& bFromHalf, bool bOpposite, bool bFraction)
{
    Settle settle;
    const float fSection = grid.fSection;
    const float fHalf = grid.fHalfSection;

    if (bOpposite) {
        for (float v : valid) {
            float a = v - z;
            if (bFromHalf) a += fHalf;
            if (std::fabs(a) <= grid.fSnap) {
                settle.bTurns = true;
                settle.fTurn = a;
                settle.outcome = Settle::eSnapped;
                return settle;
            }
        }
        float after = z;
        // Without a section nothing turns, and the outcome is judged from z as it stands.
        if (fSection > 0.0f) {
            const float n = RoundHalfToEven(z / fSection);
            float d = valid[0] + n * fSection - z;
            if (bFromHalf) d -= fHalf;
            settle.bTurns = true;
            settle.fTurn = d;
            after = Turned(z, d);
        }
        settle.outcome = std::fabs(valid[0] - after) <= grid.fSnap ? Settle::eSnapped : Settle::eIdle;
        return settle;
    }

    // Rewrites the caller's bFromHalf from the remainder of z: with section 45 and half 22.5, z =
    // 67.5 leaves 22.5, so it becomes true.
    if (bFraction && fSection > 0.0f)
        bFromHalf = std::fabs(z - fSection * std::trunc(z / fSection) - fHalf) <= c_fHalfGridTolerance;
    // There is no grid fallback here: a partner outside the tolerance gets the default settle.
    if (!bFromHalf)
        for (float v : valid) {
            const float diff = v - z;
            if (std::fabs(diff) <= c_fPartnerSnapDegrees) {
                settle.bTurns = true;
                settle.fTurn = diff;
                settle.outcome = Settle::eSnapped;
                return settle;
            }
        }
    return settle;
}
