/*
 * Tallies a level's formations, rings and ring types from its saved data, then replays the
 * recorded hints against the discrete model to add up the difficulty. The type mask has to be
 * complete before the estimate, which takes its number of types from it through TypeCount.
 */
#include "LevelStats.h"

#include <set>

#include "DiscreteLevel.h"
#include "core/LevelObject.h"

LevelStats LevelStats::Of(const LevelObject& level, const DiscreteLevel* model)
{
    LevelStats stats;
    stats.m_nFormations = static_cast<int>(level.m_tiles.size());
    for (const SerializedTileGroup& group : level.m_tiles)
        for (const SerializedTile& tile : group.m_tileArray)
            if (tile.m_bExists) {
                ++stats.m_nRings;
                // Types from 7 up still count as rings but set no bit. Types 0 and 3 give the mask
                // 1 + 8 = 9.
                if (tile.m_type < 7) stats.m_typesMask |= 1u << tile.m_type;
            }
    stats.m_nSolution = static_cast<int>(level.m_hints.size());
    if (!model) return stats;

    for (const DiscreteLevel::Ring& ring : model->m_rings)
        if (ring.bHalfTurnSolved) ++stats.m_nSymmetricRings;
    float difficulty = 0.0f;
    bool bGreen = false;
    std::set<int> coupled; // formations whose rings moved each other
    for (const SerializedMove& move : level.m_hints) {
        const int r = model->Find(move.m_nFormationIdx, move.m_nRingIdx);
        // A hint whose ring the model does not know still counts in m_nSolution but adds no
        // difficulty.
        if (r < 0) continue;
        difficulty += 1.0f;
        const DiscreteLevel::Ring& dragged = model->m_rings[static_cast<std::size_t>(r)];
        if (dragged.type == 4) bGreen = true;
        bool bReaches = false;
        for (std::size_t q = 0; q < model->m_rings.size(); ++q) {
            if (static_cast<int>(q) == r || model->Effect(r, static_cast<int>(q)) == 0) continue;
            difficulty += 0.3f;
            if (model->m_rings[q].formation != dragged.formation)
                bReaches = true;
            else
                coupled.insert(dragged.formation);
        }
        // Added once per move, however many outside rings it reaches: a drag disturbing two rings,
        // one of them outside, costs 1 + 0.6 + 0.5 = 2.1.
        if (bReaches) difficulty += 0.5f;
    }
    // The clamp keeps a level without known types at 0 instead of -1.5.
    difficulty += 1.5f * static_cast<float>(std::max(0, TypeCount(stats.m_typesMask) - 1));
    if (bGreen) difficulty += 2.0f;
    difficulty += static_cast<float>(coupled.size());
    stats.m_fDifficulty = difficulty;
    return stats;
}

std::string LevelStats::TypesText(unsigned mask)
{
    std::string text;
    for (int t = 0; t < 7; ++t)
        if (mask & (1u << t)) text += (text.empty() ? "" : ",") + std::to_string(t);
    return text.empty() ? "-" : text;
}

int LevelStats::TypeCount(unsigned mask)
{
    int n = 0;
    for (int t = 0; t < 7; ++t)
        if (mask & (1u << t)) ++n;
    return n;
}
