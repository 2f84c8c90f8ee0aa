#include "InterfaceArt.h"

#include "ArtShading.h"

std::vector<SpriteRecipe> InterfaceArt::Recipes(engine::Vec2)
{
    return {};
}

std::vector<SpriteArt::Alias> InterfaceArt::Aliases()
{
    return {};
}
