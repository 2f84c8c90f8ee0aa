#include "ConsentArt.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace art;

// A spark thrown by the accept button: a hot core with four short rays.
SpriteRecipe AcceptParticleRecipe()
{
    SpriteRecipe recipe = Recipe({48.0f, 48.0f}, {1.0f, 1.0f}, [](Vec2 p, float) {
        const float r = p.Length();
        const float core = Gauss(r, 3.5f) + 0.35f * Gauss(r, 9.0f);
        const float rays =
            0.8f * (Gauss(p.y, 1.1f) * Gauss(p.x, 12.0f) + Gauss(p.x, 1.1f) * Gauss(p.y, 12.0f));
        return Color{1.0f, 0.94f, 0.78f, engine::Clamp01(core + rays) * Smooth(24.0f, 19.0f, r)};
    });
    recipe.layout.additive = true;
    return recipe;
}

} // namespace

SpriteRecipe ConsentArt::AcceptParticle()
{
    return AcceptParticleRecipe();
}
