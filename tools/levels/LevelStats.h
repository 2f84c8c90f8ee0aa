#pragma once

// The numbers that describe a level and a package: formations, rings, ring types, the length of
// the recorded solution, and a difficulty estimate.
//
// Solution length alone grades poorly, so the estimate counts what the player must reason about:
// each move of the recorded solution costs 1, plus 0.3 for every other ring it disturbs and 0.5
// more when it reaches into another formation; each ring type beyond the first adds 1.5 (types
// interact); a green ring in the solution adds 2 (half sections appear); and each formation whose
// rings move each other in the solution adds 1 (its rings must be solved in a particular way).
// Zero for a level the estimate cannot read.

#include <string>

class DiscreteLevel;
class LevelObject;

class LevelStats {
public:
    int m_nFormations = 0;
    int m_nRings = 0;
    unsigned m_typesMask = 0;  // bit t: type t is used
    int m_nSolution = 0;       // moves of the recorded solution
    int m_nSymmetricRings = 0; // rings solved at 180 as well
    float m_fDifficulty = 0.0f;

    // From the level's data and, when given, its discrete picture (for what each move disturbs).
    static LevelStats Of(const LevelObject& level, const DiscreteLevel* model);
    static std::string TypesText(unsigned mask); // "0,3,5"
    static int TypeCount(unsigned mask);
};
