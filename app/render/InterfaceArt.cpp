/*
 * Joins the recipe lists of the parts into one, giving each the same canvas size, and passes on
 * ConsentArt's aliases.
 */
#include "InterfaceArt.h"

#include <utility>

#include "ButtonArt.h"
#include "ConsentArt.h"
#include "IconArt.h"
#include "LogoArt.h"
#include "MenuArt.h"
#include "PuzzleArt.h"
#include "WindowArt.h"

std::vector<SpriteRecipe> InterfaceArt::Recipes(engine::Vec2 canvasSize)
{
    std::vector<SpriteRecipe> recipes;
    // The braced list needs a single function pointer type, so a new part's Recipes must have this
    // same signature.
    for (auto part : {ButtonArt::Recipes, IconArt::Recipes, WindowArt::Recipes, LogoArt::Recipes,
                      MenuArt::Recipes, PuzzleArt::Recipes, ConsentArt::Recipes})
        for (SpriteRecipe& recipe : part(canvasSize))
            recipes.push_back(std::move(recipe));
    return recipes;
}

std::vector<SpriteArt::Alias> InterfaceArt::Aliases()
{
    return ConsentArt::Aliases();
}
