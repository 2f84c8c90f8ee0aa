/*
 * Checks the state an Image component reports after its setters run: defaults, clamping of the
 * fill amount and colour channels, and the geometry derived from type, fill method, origin and
 * direction. Each test gets a fresh runtime and image from the fixture, sets properties, then
 * reads them back through getters. Nothing is drawn and no frame is stepped, so the getters must
 * answer from the properties alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Image.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// The runtime has to be declared before the reference: members initialise in declaration order,
// and the image is created in that runtime's world.
class ImageTest : public ::testing::Test {
protected:
    Runtime runtime;
    Image& image = runtime.GetWorld().CreateObject("image").AddComponent<Image>();
};

} // namespace

TEST_F(ImageTest, DefaultsCatchInputAndNeverUpdate)
{
    EXPECT_TRUE(image.GetRaycastTarget());
    EXPECT_FALSE(image.HasSprite());
    EXPECT_EQ(image.GetShape(), ImageShape::Rectangle);
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(image.IsUpdateEnabled()) << "a graphic is not visited every frame";
}

TEST_F(ImageTest, FillAmountIsClampedToZeroOne)
{
    struct Case {
        float set;
        float read;
    };
    // Only the first entry names Case, because the element type of the list is deduced from it.
    // NaN needs its own row: it fails every ordered comparison, so a plain min/max clamp could let
    // it through, while 0 is expected here.
    for (auto [set, read] : {Case{-0.5f, 0.0f},
                             {0.0f, 0.0f},
                             {0.3f, 0.3f},
                             {1.0f, 1.0f},
                             {1.7f, 1.0f},
                             {std::numeric_limits<float>::infinity(), 1.0f},
                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.GetFillAmount(), read) << "set to " << set;
    }
}

TEST_F(ImageTest, AlphaIsTheColoursAlpha)
{
    // Green is the middle byte, 0x66, so the channel reads 102 / 255 = 0.4.
    image.SetColor(Color::FromRgb(0x336699, 0.5f));
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.5f) << "SetColor sets the alpha too";
    image.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(image.GetColor().g, 0x66 / 255.0f) << "SetAlpha keeps the tint";
    // The tint passed in has alpha 1, but the 0.25 set by the earlier SetAlpha must survive, so
    // these steps depend on their order.
    image.SetColorKeepAlpha(Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 0.0f, 0.0f, 0.25f})) << "a tint that keeps a fade";
    image.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), 1.0f);
    // One out-of-range value per channel: 2 becomes 1, while -1, NaN and -0.5 become 0.
    image.SetColor(Color{2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), -0.5f});
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 0.0f, 0.0f, 0.0f})) << "channels are clamped";
}

TEST_F(ImageTest, RadialSweepStartsAtTheOriginAndRunsItsWay)
{
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.25f);
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float start;
        float sweep;
    };
    // Angles grow counterclockwise from the right edge: Right 0, Top 90, Left 180, Bottom 270. A
    // fill of 0.25 sweeps 0.25 * 360 = 90 degrees, negative when clockwise.
    for (auto [origin, clockwise, start, sweep] : {Case{FillOrigin::Top, true, 90.0f, -90.0f},
                                                   {FillOrigin::Top, false, 90.0f, 90.0f},
                                                   {FillOrigin::Right, true, 0.0f, -90.0f},
                                                   {FillOrigin::Bottom, false, 270.0f, 90.0f},
                                                   {FillOrigin::Left, true, 180.0f, -90.0f}}) {
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        EXPECT_FLOAT_EQ(image.GetRadialStartDegrees(), start) << "origin " << static_cast<int>(origin);
        EXPECT_FLOAT_EQ(image.GetRadialSweepDegrees(), sweep) << "origin " << static_cast<int>(origin);
    }
}

TEST_F(ImageTest, LinearFillsCoverTheFilledPartOfTheRectangle)
{
    struct Case {
        ImageType type;
        FillMethod method;
        FillOrigin origin;
        Vec2 min;
        Vec2 max;
    };
    image.SetFillAmount(0.25f);
    // Rectangles are in fractions of the image, with y growing upwards. Filling from Right or Top
    // moves the minimum instead of the maximum: 1 - 0.25 = 0.75. Simple ignores the fill amount,
    // and a radial fill reports the whole rectangle.
    for (auto [type, method, origin, min, max] :
         {Case{ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, {0.0f, 0.0f}, {1.0f, 1.0f}},
          {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, {0.0f, 0.0f}, {0.25f, 1.0f}},
          {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, {0.75f, 0.0f}, {1.0f, 1.0f}},
          {ImageType::Filled, FillMethod::Vertical, FillOrigin::Bottom, {0.0f, 0.0f}, {1.0f, 0.25f}},
          {ImageType::Filled, FillMethod::Vertical, FillOrigin::Top, {0.0f, 0.75f}, {1.0f, 1.0f}},
          {ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, {0.0f, 0.0f}, {1.0f, 1.0f}}}) {
        image.SetType(type);
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        Vec2 gotMin, gotMax;
        image.GetFillRect(gotMin, gotMax);
        EXPECT_EQ(gotMin, min) << "method " << static_cast<int>(method) << " origin "
                               << static_cast<int>(origin);
        EXPECT_EQ(gotMax, max) << "method " << static_cast<int>(method) << " origin "
                               << static_cast<int>(origin);
    }
}
