#pragma once

// What the generator is asked for: the shape of a level (how many formations, how they are laid
// out and joined), its rings (how many per formation, which types, how many with cuts that pair
// up across the centre), how hard it is scrambled and what kind of level it is. A JSON record, so
// recipes can be kept in content plans; the members read as their command-line options.

#include <string>
#include <vector>

#include "engine/JsonRecord.h"

class LevelRecipe {
public:
    int m_nFormations = 2; // 2..6 (a level needs a connection)
    // Where the formations stand: "auto" or a layout name of LevelLayout (row, column, diagonal,
    // triangle, vee, zigzag, square, diamond, cross, grid).
    std::string m_strLayout = "auto";
    // How they are joined: chain, star, ring, tree or dense (every neighbouring pair).
    std::string m_strTopology = "chain";
    int m_nMinRings = 1; // rings per formation, 1..4
    int m_nMaxRings = 2;
    std::vector<int> m_allowedTypes{3}; // ring types 0..6 the level may use
    int m_nIntroduce = 7;               // a type that must appear (and that the level names); 7: none
    float m_fSymmetricChance = 0.0f;    // per ring: give each cut an opposite partner (180 is solved too)
    int m_nScrambleMoves = 2;           // random drags from the solved board
    int m_nMaxScrambleStep = 3;         // sections per scramble drag, 1..N/2-1
    int m_nMinSolution = 1;             // accepted shortest-solution lengths
    int m_nMaxSolution = 99;
    bool m_bGuided = false; // hints on at load, with the pointing hand
    bool m_bHintReward = false;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nFormations", m_nFormations);
        f("m_strLayout", m_strLayout);
        f("m_strTopology", m_strTopology);
        f("m_nMinRings", m_nMinRings);
        f("m_nMaxRings", m_nMaxRings);
        f("m_allowedTypes", m_allowedTypes);
        f("m_nIntroduce", m_nIntroduce);
        f("m_fSymmetricChance", m_fSymmetricChance);
        f("m_nScrambleMoves", m_nScrambleMoves);
        f("m_nMaxScrambleStep", m_nMaxScrambleStep);
        f("m_nMinSolution", m_nMinSolution);
        f("m_nMaxSolution", m_nMaxSolution);
        f("m_bGuided", m_bGuided);
        f("m_bHintReward", m_bHintReward);
    }

    // "" or what is wrong ("m_nFormations: 9 is outside 1..6").
    std::string Check() const;
};
