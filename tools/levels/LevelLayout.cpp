/*
 * Turns a layout name and a topology into formation positions and the pairs of them to join.
 * Positions looks the name up in a fixed table, Neighbours works out which pairs may carry a bar,
 * and Connect picks among those pairs and returns them, or an empty list when some formation would
 * be left without a bar. A pair holds two indices into the positions, so the table's order decides
 * what a chain or ring looks like. The table is constant, and chance enters only through the
 * LevelRandom given to Connect, whose draws must keep their order for a seed to repeat a level.
 */
#include "LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "LevelRandom.h"

namespace {

using engine::Vec2;

// The name alone is no key: "column" has a form for two and for three formations, "zigzag" for
// three and for four. Name and number of positions together pick one entry.
struct Layout {
    const char* name;
    std::vector<Vec2> positions;
};

// Consecutive entries are neighbours (the chain order).
const std::vector<Layout>& Layouts()
{
    static const std::vector<Layout> layouts{
        {"row", {{-250.0f, 0.0f}, {250.0f, 0.0f}}},
        {"column", {{0.0f, 280.0f}, {0.0f, -280.0f}}},
        {"diagonal", {{-240.0f, 250.0f}, {240.0f, -250.0f}}},
        {"column", {{0.0f, 520.0f}, {0.0f, 0.0f}, {0.0f, -520.0f}}},
        {"triangle", {{-250.0f, -240.0f}, {0.0f, 240.0f}, {250.0f, -240.0f}}},
        {"vee", {{-250.0f, 240.0f}, {0.0f, -240.0f}, {250.0f, 240.0f}}},
        {"zigzag", {{-250.0f, 500.0f}, {250.0f, 0.0f}, {-250.0f, -500.0f}}},
        {"square", {{-250.0f, 260.0f}, {250.0f, 260.0f}, {250.0f, -260.0f}, {-250.0f, -260.0f}}},
        {"diamond", {{0.0f, 520.0f}, {250.0f, 0.0f}, {0.0f, -520.0f}, {-250.0f, 0.0f}}},
        {"zigzag", {{-250.0f, 690.0f}, {250.0f, 230.0f}, {-250.0f, -230.0f}, {250.0f, -690.0f}}},
        {"cross", {{-250.0f, 520.0f}, {250.0f, 520.0f}, {0.0f, 0.0f}, {-250.0f, -520.0f}, {250.0f, -520.0f}}},
        {"house",
         {{0.0f, 600.0f}, {250.0f, 140.0f}, {250.0f, -380.0f}, {-250.0f, -380.0f}, {-250.0f, 140.0f}}},
        {"grid",
         {{-250.0f, 520.0f},
          {250.0f, 520.0f},
          {250.0f, 0.0f},
          {250.0f, -520.0f},
          {-250.0f, -520.0f},
          {-250.0f, 0.0f}}},
    };
    return layouts;
}

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    // Projects p onto the line, then clamps t to 0..1 so that a point beyond an end is measured to
    // that end. With a = (-250, 0), b = (250, 0) and p = (0, 240), t is 0.5 and the distance 240.
    // When a equals b, t stays 0, which avoids dividing by zero.
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

// Ignores direction: (2, 0) is found when the list holds (0, 2), which the closing pair of a ring
// relies on.
bool Contains(const std::vector<std::pair<int, int>>& pairs, int a, int b)
{
    return std::any_of(pairs.begin(), pairs.end(), [a, b](const std::pair<int, int>& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

bool Covers(const std::vector<std::pair<int, int>>& pairs, int count)
{
    std::vector<bool> on(static_cast<std::size_t>(count), false);
    for (const auto& [a, b] : pairs) {
        on[static_cast<std::size_t>(a)] = true;
        on[static_cast<std::size_t>(b)] = true;
    }
    return std::all_of(on.begin(), on.end(), [](bool b) { return b; });
}

} // namespace

std::vector<Vec2> LevelLayout::Positions(const std::string& layout, int count)
{
    for (const Layout& candidate : Layouts())
        if (layout == candidate.name && static_cast<int>(candidate.positions.size()) == count)
            return candidate.positions;
    return {};
}

std::vector<std::string> LevelLayout::LayoutsFor(int count)
{
    std::vector<std::string> names;
    for (const Layout& candidate : Layouts())
        if (static_cast<int>(candidate.positions.size()) == count) names.emplace_back(candidate.name);
    return names;
}

bool LevelLayout::IsTopology(const std::string& topology)
{
    return topology == "chain" || topology == "star" || topology == "ring" || topology == "tree" ||
           topology == "dense";
}

// Each pair comes out once, with the smaller index first and in rising order, and the star's
// choice of a "first" neighbour depends on that order.
std::vector<std::pair<int, int>> LevelLayout::Neighbours(const std::vector<Vec2>& positions)
{
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(positions.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            const Vec2 pa = positions[static_cast<std::size_t>(a)];
            const Vec2 pb = positions[static_cast<std::size_t>(b)];
            // The ends of the three-formation column are 1040 apart and are dropped here, while a
            // diagonal of the square, hypot(500, 520) = 721, passes.
            if (Distance(pa, pb) > 760.0f) continue;
            bool bClear = true;
            for (int c = 0; c < n; ++c)
                if (c != a && c != b &&
                    SegmentDistance(positions[static_cast<std::size_t>(c)], pa, pb) < 240.0f)
                    bClear = false;
            if (bClear) pairs.emplace_back(a, b);
        }
    return pairs;
}

std::vector<std::pair<int, int>> LevelLayout::Connect(const std::string& topology,
                                                      const std::vector<Vec2>& positions, LevelRandom& random)
{
    const int n = static_cast<int>(positions.size());
    const std::vector<std::pair<int, int>> neighbours = Neighbours(positions);
    std::vector<std::pair<int, int>> pairs;
    if (n < 2) return pairs;

    if (topology == "chain" || topology == "ring") {
        for (int i = 0; i + 1 < n; ++i)
            if (Contains(neighbours, i, i + 1)) pairs.emplace_back(i, i + 1);
        if (topology == "ring") {
            // With two formations the closing pair would repeat the pair 0-1. A column of three
            // fails on the second test, its ends being no neighbours.
            if (n < 3 || !Contains(neighbours, n - 1, 0)) return {};
            pairs.emplace_back(n - 1, 0);
        }
    } else if (topology == "star") {
        // The formation with the most neighbours is the hub; the rest join it or, failing that,
        // their first neighbour.
        std::vector<int> degree(static_cast<std::size_t>(n), 0);
        for (const auto& [a, b] : neighbours) {
            ++degree[static_cast<std::size_t>(a)];
            ++degree[static_cast<std::size_t>(b)];
        }
        // On a tie the lowest index becomes the hub. In the four-formation zigzag the degrees are
        // 1, 2, 2, 1, so 1 is the hub; 0 and 2 join it, and 3 falls back to the pair (2, 3).
        const int hub = static_cast<int>(std::max_element(degree.begin(), degree.end()) - degree.begin());
        for (int i = 0; i < n; ++i) {
            if (i == hub) continue;
            if (Contains(neighbours, hub, i)) {
                pairs.emplace_back(hub, i);
                continue;
            }
            for (const auto& [a, b] : neighbours)
                if ((a == i || b == i) && !Contains(pairs, a, b)) {
                    pairs.emplace_back(a, b);
                    break;
                }
        }
    } else if (topology == "tree") {
        // A random spanning tree: join a formation outside to one inside until all are in.
        std::vector<bool> inside(static_cast<std::size_t>(n), false);
        inside[static_cast<std::size_t>(random.Range(0, n - 1))] = true;
        for (int added = 1; added < n; ++added) {
            std::vector<std::pair<int, int>> frontier;
            for (const auto& [a, b] : neighbours)
                if (inside[static_cast<std::size_t>(a)] != inside[static_cast<std::size_t>(b)])
                    frontier.emplace_back(a, b);
            // Pick needs a non-empty list. A formation still outside is in no pair, so Covers then
            // turns the result into an empty list.
            if (frontier.empty()) break;
            const std::pair<int, int> edge = random.Pick(frontier);
            inside[static_cast<std::size_t>(edge.first)] = true;
            inside[static_cast<std::size_t>(edge.second)] = true;
            pairs.push_back(edge);
        }
    } else if (topology == "dense") {
        pairs = neighbours;
    }
    // A bar is drawn from its first formation to its second; let the random draw pick which is first.
    for (auto& pair : pairs)
        if (random.Chance(0.5)) std::swap(pair.first, pair.second);
    // Also catches a chain that skipped a pair and so left a formation alone, and an unknown
    // topology, which reaches this point with no pairs.
    if (!Covers(pairs, n)) return {};
    return pairs;
}
