/*
 * Joins the recipe lists of four art parts into one, moving each recipe over and keeping the
 * parts' order, and reports no aliases of its own.
 */
#include "SpaceArt.h"

#include <utility>

#include "BackdropArt.h"
#include "MoverArt.h"
#include "PlanetArt.h"
#include "StoryArt.h"

std::vector<SpriteRecipe> SpaceArt::Recipes(engine::Vec2 canvasSize)
{
    std::vector<SpriteRecipe> recipes;
    for (auto part : {BackdropArt::Recipes, PlanetArt::Recipes, MoverArt::Recipes, StoryArt::Recipes})
        for (SpriteRecipe& recipe : part(canvasSize))
            recipes.push_back(std::move(recipe));
    return recipes;
}

std::vector<SpriteArt::Alias> SpaceArt::Aliases()
{
    return {};
}
