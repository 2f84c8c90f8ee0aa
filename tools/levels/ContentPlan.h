#pragma once

// A plan for a whole package list: its packages in order, each a run of tiers of levels built
// from one recipe, with the package's home-screen look and where its hint rewards fall. The
// generator turns a plan and its seed into the same package files every time
// (`orbitra-levels generate --plan`).
//
// Within a tier the scramble deepens from the recipe's m_nScrambleMoves to m_nScrambleTo, so a
// package's curve rises tier by tier; a tier whose recipe names a type to introduce introduces it
// on its first level only (that level names it; the others just use it).

#include <cstdint>
#include <string>
#include <vector>

#include "LevelRecipe.h"
#include "engine/Math.h"

class ContentPlan {
public:
    class Tier {
    public:
        int m_nLevels = 5;
        int m_nScrambleTo = 0; // 0: every level of the tier scrambles m_recipe.m_nScrambleMoves
        LevelRecipe m_recipe;

        template <class Fields> void VisitFields(Fields& f)
        {
            f("m_nLevels", m_nLevels);
            f("m_nScrambleTo", m_nScrambleTo);
            f("m_recipe", m_recipe);
        }
    };

    class PackagePlan {
    public:
        std::string m_strFile; // package file, relative to data/
        int m_nDificulty = 1;
        std::string m_hpRing = "package/ring/0";
        engine::Color m_color{0.35f, 0.55f, 1.0f, 1.0f};
        std::vector<int> m_hintRewardLevels; // 0-based positions in the package
        std::vector<Tier> m_tiers;

        template <class Fields> void VisitFields(Fields& f)
        {
            f("m_strFile", m_strFile);
            f("m_nDificulty", m_nDificulty);
            f("m_hpRing", m_hpRing);
            f("m_color", m_color);
            f("m_hintRewardLevels", m_hintRewardLevels);
            f("m_tiers", m_tiers);
        }
    };

    std::string m_strListFile; // the package list file, relative to data/
    int m_nListIndex = 0;      // its place in the package list index (m_nCurrentPackageContainer)
    std::uint64_t m_nSeed = 1;
    std::vector<PackagePlan> m_packages;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_strListFile", m_strListFile);
        f("m_nListIndex", m_nListIndex);
        f("m_nSeed", m_nSeed);
        f("m_packages", m_packages);
    }

    // The recipe of level `index` (0-based) of package `package`, with the tier's introduction,
    // the deepening scramble and the package's hint rewards applied; false past the package's end.
    bool RecipeFor(std::size_t package, int index, LevelRecipe& out) const;
    int LevelCount(std::size_t package) const;
    // "" or what is wrong with the plan.
    std::string Check() const;
};
