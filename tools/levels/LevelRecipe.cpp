/*
 * Checks a recipe's fields one after another and returns the message for the first that fails, or
 * an empty string. It reads the recipe without changing it.
 */
#include "LevelRecipe.h"

#include "LevelLayout.h"

namespace {
std::string Outside(const char* field, int value, int lo, int hi)
{
    return std::string(field) + ": " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi);
}
} // namespace

// The order matters: the layout is looked up with a formation count already known to be in range,
// and m_nMaxRings is measured against a checked m_nMinRings.
std::string LevelRecipe::Check() const
{
    if (m_nFormations < 2 || m_nFormations > LevelLayout::c_nMaxFormations)
        return Outside("m_nFormations", m_nFormations, 2, LevelLayout::c_nMaxFormations);
    // A known name still fails when it has no form for this count, such as "row" with three
    // formations.
    if (m_strLayout != "auto" && LevelLayout::Positions(m_strLayout, m_nFormations).empty())
        return "m_strLayout: no layout \"" + m_strLayout + "\" for " + std::to_string(m_nFormations) +
               " formations";
    if (!LevelLayout::IsTopology(m_strTopology))
        return "m_strTopology: \"" + m_strTopology + "\" is none of chain, star, ring, tree, dense";
    if (m_nMinRings < 1 || m_nMinRings > 4) return Outside("m_nMinRings", m_nMinRings, 1, 4);
    if (m_nMaxRings < m_nMinRings || m_nMaxRings > 4)
        return Outside("m_nMaxRings", m_nMaxRings, m_nMinRings, 4);
    if (m_allowedTypes.empty()) return "m_allowedTypes: empty";
    for (int type : m_allowedTypes)
        if (type < 0 || type > 6) return Outside("m_allowedTypes", type, 0, 6);
    if (m_nIntroduce < 0 || m_nIntroduce > 7) return Outside("m_nIntroduce", m_nIntroduce, 0, 7);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(m_fSymmetricChance >= 0.0f && m_fSymmetricChance <= 1.0f))
        return "m_fSymmetricChance: outside 0..1";
    if (m_nScrambleMoves < 1 || m_nScrambleMoves > 40)
        return Outside("m_nScrambleMoves", m_nScrambleMoves, 1, 40);
    if (m_nMaxScrambleStep < 1) return Outside("m_nMaxScrambleStep", m_nMaxScrambleStep, 1, 3);
    if (m_nMinSolution < 1 || m_nMaxSolution < m_nMinSolution)
        return "m_nMinSolution, m_nMaxSolution: " + std::to_string(m_nMinSolution) + ".." +
               std::to_string(m_nMaxSolution) + " is no range of lengths";
    return {};
}
