/*
 * Checks how a label's string becomes coloured spans and plain text, which limits its settings
 * keep, and where each anchor lies in a rectangle. The first two tests get a fresh runtime with
 * one label from the fixture; the anchor test calls a static function and needs no world.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
protected:
    Runtime runtime;
    // The label lives in the runtime's world, so the runtime has to be declared first: members are
    // initialised in order.
    Text& text = runtime.GetWorld().CreateObject("label").AddComponent<Text>();
};

} // namespace

TEST_F(TextTest, SpansAndPlainTextFollowTheString)
{
    EXPECT_TRUE(text.GetSpans().empty());
    EXPECT_FALSE(text.GetRaycastTarget()) << "labels let presses through to what they lie on";
    text.SetText("Level <color=#FFD700>12</color>");
    // "Level " and the coloured "12" make one span each, and the tags belong to neither.
    ASSERT_EQ(text.GetSpans().size(), 2u);
    EXPECT_EQ(text.GetPlainText(), "Level 12");
    EXPECT_EQ(text.GetText(), "Level <color=#FFD700>12</color>");

    // Switching mark-up must split the string already set again, with no new SetText.
    text.SetRichText(false);
    ASSERT_EQ(text.GetSpans().size(), 1u);
    EXPECT_EQ(text.GetSpans()[0], (TextSpan{"Level <color=#FFD700>12</color>", std::nullopt}));
    EXPECT_EQ(text.GetPlainText(), "Level <color=#FFD700>12</color>") << "mark-up off shows the tags";
    text.SetRichText(true);
    EXPECT_EQ(text.GetPlainText(), "Level 12");

    text.SetText("");
    EXPECT_TRUE(text.GetSpans().empty());
    EXPECT_EQ(text.GetPlainText(), "");
}

TEST_F(TextTest, FadeAndLayoutSettings)
{
    text.SetColor(Color::FromRgb(0xFF0000));
    text.SetAlpha(0.4f);
    // SetAlpha replaces the fourth channel and leaves the red alone.
    EXPECT_EQ(text.GetColor(), (Color{1.0f, 0.0f, 0.0f, 0.4f}));
    text.SetFontSize(0);
    // A size of 0 is raised to 1, and negative spacing to 0.
    EXPECT_EQ(text.GetFontSize(), 1);
    text.SetLineSpacing(-2.0f);
    EXPECT_FLOAT_EQ(text.GetLineSpacing(), 0.0f);
}

TEST(TextAnchor, FractionsOfTheRectangleFromTheLowerLeft)
{
    struct Case {
        TextAnchor anchor;
        Vec2 fraction;
    };
    // y grows upwards, so the upper anchors have y = 1.
    for (auto [anchor, fraction] : {Case{TextAnchor::UpperLeft, {0.0f, 1.0f}},
                                    {TextAnchor::UpperCenter, {0.5f, 1.0f}},
                                    {TextAnchor::UpperRight, {1.0f, 1.0f}},
                                    {TextAnchor::MiddleLeft, {0.0f, 0.5f}},
                                    {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                                    {TextAnchor::MiddleRight, {1.0f, 0.5f}},
                                    {TextAnchor::LowerLeft, {0.0f, 0.0f}},
                                    {TextAnchor::LowerCenter, {0.5f, 0.0f}},
                                    {TextAnchor::LowerRight, {1.0f, 0.0f}}})
        EXPECT_EQ(Text::AnchorFraction(anchor), fraction) << "anchor " << static_cast<int>(anchor);
}
