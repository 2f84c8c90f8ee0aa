#pragma once

// Where a generated level's formations stand and which of them are joined. Positions are offsets
// from the board's centre in canvas units on the 1080 x 1920 portrait canvas; the outer ring spans
// 420 units, so formations stand at least 440 apart and at most 710 from the centre vertically,
// leaving the top and bottom of the screen to the HUD. Each layout lists its formations in an
// order in which consecutive ones are neighbours, so a chain follows it.

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

class LevelRandom;

class LevelLayout {
public:
    static constexpr int c_nMaxFormations = 6;

    // The layout's positions for `count` formations, or none when it has no such form.
    static std::vector<engine::Vec2> Positions(const std::string& layout, int count);
    // The layouts that have a form for `count` formations.
    static std::vector<std::string> LayoutsFor(int count);

    static bool IsTopology(const std::string& topology);
    // Pairs that may be joined: close enough, and the bar passes no third formation.
    static std::vector<std::pair<int, int>> Neighbours(const std::vector<engine::Vec2>& positions);
    // The connections (start, end) of the topology over the neighbour pairs; every formation is on
    // at least one. Empty when the topology cannot be laid over these positions (a ring over a
    // straight column).
    static std::vector<std::pair<int, int>>
    Connect(const std::string& topology, const std::vector<engine::Vec2>& positions, LevelRandom& random);
};
