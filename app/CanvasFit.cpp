/*
 * Turns a window's pixel size into the canvas scale and size by plain arithmetic, keeping no
 * state.
 */
#include "CanvasFit.h"

#include <algorithm>

#include "engine/World.h"

CanvasFit CanvasFit::ForWindow(int pixelWidth, int pixelHeight)
{
    // At least 1, so the scale divided by below cannot be zero.
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    const engine::Vec2 reference = engine::World::kReferenceCanvas;
    CanvasFit fit;
    fit.scale = std::min(w / reference.x, h / reference.y);
    fit.canvasSize = {w / fit.scale, h / fit.scale};
    return fit;
}
