#pragma once

// Builds levels from a recipe and a seed, the same level for the same pair on every machine.
//
// Each attempt lays the formations out and joins them (LevelLayout), gives each formation its
// rings and types, and cuts every ring so that it faces the formation's connections when it stands
// at 0: the level is authored solved. The solved board is built on the real board (so the valid
// rotations are the board's own), scrambled in the discrete picture by random drags, which the
// rules undo by drags the other way, and solved by the solver; its shortest solution becomes the
// recorded hints. Then the whole level is proved on the real board by the verifier, and an attempt
// that fails any step is thrown away for the next.
//
// What an attempt refuses, because the real board would make it a broken level:
// - a start half a section off the grid (a board rounds it on its first release): a green ring's
//   scramble drags add up to whole sections;
// - a formation that loads solved (every formation, if it can be had; never all of them);
// - a green ring's formation whose rings can also be corrected the opposite way (a type 1 ring in
//   it, or a type 5 ring while another type 5 ring exists).

#include <cstdint>
#include <map>
#include <string>

#include "LevelRecipe.h"
#include "LevelSolver.h"
#include "LevelVerifier.h"

class HeadlessBoard;
class LevelObject;
class LevelRandom;

class LevelGenerator {
public:
    struct Options {
        int nMaxAttempts = 400;
        LevelSolver::Options solver;
        LevelVerifier::Options verifier;
    };

    struct Report {
        bool bOk = false;
        int nAttempts = 0;
        int nSolution = 0; // moves of the recorded solution
        bool bProvedShortest = false;
        std::string layout;
        std::string failure;                   // why no attempt was kept
        std::map<std::string, int> rejections; // reason -> attempts thrown away for it
    };

    explicit LevelGenerator(HeadlessBoard& board) : m_board(board) {}
    LevelGenerator(HeadlessBoard& board, const Options& options) : m_board(board), m_options(options) {}

    // True with `out` set to a proved level; false (out untouched) when no attempt passed.
    bool Generate(const LevelRecipe& recipe, std::uint64_t seed, LevelObject& out, Report& report);

private:
    // One attempt; "" with `out` set, or the reason it was thrown away.
    std::string Attempt(const LevelRecipe& recipe, LevelRandom& random, bool bStrict, LevelObject& out,
                        Report& report);

    HeadlessBoard& m_board;
    Options m_options;
};
