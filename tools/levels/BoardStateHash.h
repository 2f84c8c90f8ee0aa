#pragma once

// A fingerprint of a board's play state, for the determinism check: every ring's stored rotation
// (its exact float bits), its container's state, every formation's lock and every connection's
// fill, folded frame after frame into one 64-bit FNV-1a value. Two runs of the same level by the
// same hand give the same value on every machine and in every build, or the rules have drifted.

#include <cstdint>

class HeadlessBoard;

class BoardStateHash {
public:
    // Folds the board's state as it stands now; a board that is not loaded adds a marker only.
    void Add(const HeadlessBoard& board);
    std::uint64_t Value() const { return m_nValue; }
    std::int64_t Frames() const { return m_nFrames; }

private:
    void Mix(std::uint32_t word);

    std::uint64_t m_nValue = 14695981039346656037ull; // FNV-1a offset basis
    std::int64_t m_nFrames = 0;
};
