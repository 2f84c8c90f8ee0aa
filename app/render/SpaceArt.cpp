#include "SpaceArt.h"

#include "ArtShading.h"

std::vector<SpriteRecipe> SpaceArt::Recipes(engine::Vec2)
{
    return {};
}

std::vector<SpriteArt::Alias> SpaceArt::Aliases()
{
    return {};
}
