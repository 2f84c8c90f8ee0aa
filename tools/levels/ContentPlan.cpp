/*
 * Expands a package plan into one recipe per level and checks a plan before use. Levels are
 * counted from 0 across a package's tiers, so RecipeFor walks the tiers with a running start to
 * find the one holding an index, and Check measures hint reward positions against the same total
 * from LevelCount.
 */
#include "ContentPlan.h"

#include <algorithm>

bool ContentPlan::RecipeFor(std::size_t package, int index, LevelRecipe& out) const
{
    if (package >= m_packages.size() || index < 0) return false;
    const PackagePlan& plan = m_packages[package];
    int first = 0;
    for (const Tier& tier : plan.m_tiers) {
        if (index < first + tier.m_nLevels) {
            const int position = index - first;
            out = tier.m_recipe;
            if (position > 0) out.m_nIntroduce = 7;
            // Integer steps from the recipe's depth to m_nScrambleTo: 4 to 6 over five levels
            // gives 4, 4, 5, 5, 6. A one-level tier is left out, as the divisor would be zero.
            if (tier.m_nScrambleTo > 0 && tier.m_nLevels > 1)
                out.m_nScrambleMoves =
                    tier.m_recipe.m_nScrambleMoves +
                    (tier.m_nScrambleTo - tier.m_recipe.m_nScrambleMoves) * position / (tier.m_nLevels - 1);
            // Looked up by package index, not position in the tier, and replaces whatever the
            // recipe held.
            out.m_bHintReward = std::find(plan.m_hintRewardLevels.begin(), plan.m_hintRewardLevels.end(),
                                          index) != plan.m_hintRewardLevels.end();
            return true;
        }
        first += tier.m_nLevels;
    }
    return false;
}

int ContentPlan::LevelCount(std::size_t package) const
{
    if (package >= m_packages.size()) return 0;
    int n = 0;
    for (const Tier& tier : m_packages[package].m_tiers)
        n += tier.m_nLevels;
    return n;
}

std::string ContentPlan::Check() const
{
    if (m_strListFile.empty()) return "m_strListFile: empty";
    if (m_packages.empty()) return "m_packages: empty";
    for (std::size_t p = 0; p < m_packages.size(); ++p) {
        const std::string where = "m_packages[" + std::to_string(p) + "]";
        const PackagePlan& plan = m_packages[p];
        if (plan.m_strFile.empty()) return where + ".m_strFile: empty";
        const int n = LevelCount(p);
        // The first test also catches a package without levels, since 0 % 5 is 0.
        if (n < 5 || n % 5 != 0)
            return where + ": " + std::to_string(n) + " levels; a package holds a multiple of five";
        for (std::size_t t = 0; t < plan.m_tiers.size(); ++t)
            if (const std::string fault = plan.m_tiers[t].m_recipe.Check(); !fault.empty())
                return where + ".m_tiers[" + std::to_string(t) + "].m_recipe." + fault;
        for (int k : plan.m_hintRewardLevels)
            if (k < 0 || k >= n)
                return where + ".m_hintRewardLevels: " + std::to_string(k) + " is not a level";
    }
    return {};
}
