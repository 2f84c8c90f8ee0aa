#include "CanvasFit.h"

#include <gtest/gtest.h>

#include <cmath>

// The reference canvas always fits whole; the canvas grows along the window's longer side.
TEST(CanvasFit, KeepsTheReferenceCanvasInsideEveryWindow)
{
    struct Case {
        int w, h;
        float scale;
        engine::Vec2 canvas;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, {1080.0f, 1920.0f}},      {540, 960, 0.5f, {1080.0f, 1920.0f}},
        {1080, 1080, 0.5625f, {1920.0f, 1920.0f}}, // square: wider canvas
        {1080, 2400, 1.0f, {1080.0f, 2400.0f}},    // a tall phone: taller canvas
        {1920, 1080, 0.5625f, {3413.333f, 1920.0f}},
    };
    for (const Case& c : cases) {
        const CanvasFit fit = CanvasFit::ForWindow(c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.canvasSize.x, c.canvas.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.canvasSize.y, c.canvas.y, 0.01f) << c.w << "x" << c.h;
    }
}

// A minimised window reports no pixels; the canvas must stay usable (no zero or infinite scale).
TEST(CanvasFit, AnEmptyWindowStillGivesAUsableCanvas)
{
    const CanvasFit fit = CanvasFit::ForWindow(0, 0);
    EXPECT_GT(fit.scale, 0.0f);
    EXPECT_TRUE(std::isfinite(fit.canvasSize.x) && std::isfinite(fit.canvasSize.y));
}
