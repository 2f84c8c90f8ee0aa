#pragma once

// The discrete picture of a level that the solver and the generator plan with. A ring's rotation
// is counted in half sections, h in Z_2N (N sections of S = 360 / N degrees; angle = h x S / 2), and
// a move is one drag of one ring r by m whole sections. In this picture every move is an addition:
// ring q moves by m x Effect(r, q) half sections, so moves commute and (r, m) is undone by (r, -m).
//
// The picture is read off a live board (FromBoard): types, rotations and the solved rotations come
// from the board's own rings, so the valid rotations are the board's, never re-derived here. Which
// rings a drag takes along, and how far, is the board's own rule (TurnRules::HalfSectionsMoved).
//
// It is a plan, not a proof: the real board differs in corners (see the verifier), so every level
// planned here is proved by replaying it on the real board.

#include <string>
#include <vector>

#include "core/RingTypes.h"

class HeadlessBoard;

class DiscreteLevel {
public:
    struct Ring {
        int formation = 0; // index into the level's m_tiles
        int slot = 0;      // 0..3
        RingTypes::eRingTypes type = RingTypes::eRingRotateFormationSame;
        int start = 0;                // rotation on the board as loaded, half sections in [0, 2N)
        bool bHalfTurnSolved = false; // 180 degrees is a valid rotation too (cuts pair up)
    };

    int m_nSections = 8;                 // N
    int m_nGreenPartnerHalfSections = 1; // 2k: half sections a green ring's partners move per section
    std::vector<Ring> m_rings;           // in formation order, slots outermost first

    // 2N, the modulus of h.
    int Modulus() const { return 2 * m_nSections; }
    float HalfSectionDegrees() const { return 180.0f / static_cast<float>(m_nSections); }
    // h (any integer) as degrees in [0, 360).
    float Degrees(int h) const;

    // Half sections ring q moves when ring r is dragged one section counter-clockwise.
    int Effect(int r, int q) const;
    // Every ring's h after dragging ring r by m sections (signed), in place.
    void Apply(int r, int m, std::vector<int>& h) const;
    bool IsRingSolved(int q, int h) const;
    bool IsSolved(const std::vector<int>& h) const;
    bool IsFormationSolved(int formation, const std::vector<int>& h) const;
    int FormationCount() const;
    std::vector<int> StartState() const;
    // The model index of slot `slot` of formation `formation`, or -1.
    int Find(int formation, int slot) const;

    // Reads the picture off the board just loaded; false with a message when the board holds
    // something the picture cannot represent (a ring off the half-section grid, an influence that
    // is not a whole number of half sections...).
    static bool FromBoard(const HeadlessBoard& board, DiscreteLevel& out, std::string& error);
};
