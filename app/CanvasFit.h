#pragma once

// How the portrait reference canvas (1080 x 1920 units) fills a window: the scale is the largest
// that keeps the whole reference canvas visible, and the canvas grows along the window's longer
// side, so a wider window shows more canvas left and right and a taller one above and below.

#include "engine/Math.h"

class CanvasFit {
public:
    // `pixelWidth` x `pixelHeight`: the renderer's output in pixels (at least 1 each).
    static CanvasFit ForWindow(int pixelWidth, int pixelHeight);

    engine::Vec2 canvasSize; // canvas units
    float scale = 1.0f;      // screen pixels per canvas unit
};
