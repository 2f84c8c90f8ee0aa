// Built into orbitra_app_tests (app/CMakeLists.txt), which links the desktop front end; the game's
// suite also collects this folder and sees an empty file.
#include "render/AngleSpans.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Gaps all `width` wide at `centres`.
std::vector<AngleSpan> Visible(float start, float sweep, const std::vector<float>& centres,
                               float width = 18.0f)
{
    std::vector<engine::BandGap> gaps;
    for (float centre : centres)
        gaps.push_back({centre, width});
    std::vector<AngleSpan> out;
    AngleSpans::Visible(start, sweep, gaps, out);
    return out;
}

void ExpectSpans(const std::vector<AngleSpan>& actual, const std::vector<AngleSpan>& expected,
                 const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].from, expected[i].from, 1e-3f) << what << ", span " << i;
        EXPECT_NEAR(actual[i].to, expected[i].to, 1e-3f) << what << ", span " << i;
    }
}

} // namespace

TEST(AngleSpans, CutsOpenAWholeRingIntoOnePieceRoundTheBack)
{
    struct Case {
        const char* what;
        std::vector<float> gaps;
        std::vector<AngleSpan> expected;
    };
    const Case cases[] = {
        {"no cut", {}, {{0.0f, 360.0f}}},
        // The gap at 90 leaves one piece from its far edge round to its near edge, no seam at 0.
        {"one cut up", {90.0f}, {{99.0f, 441.0f}}},
        {"one cut on the start", {0.0f}, {{9.0f, 351.0f}}},
        {"one cut just below the start", {355.0f}, {{4.0f, 346.0f}}},
        {"a cut given past a turn", {450.0f}, {{99.0f, 441.0f}}},
        {"a negative cut", {-90.0f}, {{279.0f, 621.0f}}},
        {"two opposite cuts", {0.0f, 180.0f}, {{9.0f, 171.0f}, {189.0f, 351.0f}}},
    };
    for (const Case& c : cases)
        ExpectSpans(Visible(0.0f, 360.0f, c.gaps), c.expected, c.what);
}

TEST(AngleSpans, RadialSweepKeepsItsPartAndLosesTheGapsInIt)
{
    // A clockwise quarter from the top: 0..90 seen counter-clockwise.
    ExpectSpans(Visible(90.0f, -90.0f, {}), {{0.0f, 90.0f}}, "clockwise quarter");
    ExpectSpans(Visible(0.0f, 180.0f, {90.0f}), {{0.0f, 81.0f}, {99.0f, 180.0f}}, "half with a cut in it");
    ExpectSpans(Visible(0.0f, 180.0f, {270.0f}), {{0.0f, 180.0f}}, "half with a cut outside it");
    ExpectSpans(Visible(350.0f, 40.0f, {10.0f}), {{350.0f, 361.0f}, {379.0f, 390.0f}}, "sweep across 0");
}

TEST(AngleSpans, NothingToDrawForAnEmptySweepOrAGapAsWideAsTheRing)
{
    EXPECT_TRUE(Visible(0.0f, 0.0f, {}).empty());
    EXPECT_TRUE(Visible(0.0f, 360.0f, {45.0f}, 360.0f).empty());
    // A bad gap angle (NaN from a broken transform) is ignored rather than poisoning the ring.
    ExpectSpans(Visible(0.0f, 360.0f, {std::numeric_limits<float>::quiet_NaN()}), {{0.0f, 360.0f}},
                "NaN gap");
}

// Each gap takes out its own width: a gap of no width (or a bad one) takes nothing, and a narrow
// one beside a wide one keeps its own edges.
TEST(AngleSpans, EachGapTakesOutItsOwnWidth)
{
    struct Case {
        const char* what;
        std::vector<engine::BandGap> gaps;
        std::vector<AngleSpan> expected;
    };
    const Case cases[] = {
        {"a narrow and a wide cut", {{0.0f, 10.0f}, {180.0f, 40.0f}}, {{5.0f, 160.0f}, {200.0f, 355.0f}}},
        {"a cut of no width", {{90.0f, 0.0f}}, {{0.0f, 360.0f}}},
        {"a cut of negative width", {{90.0f, -18.0f}}, {{0.0f, 360.0f}}},
        {"a cut of NaN width beside a real one",
         {{90.0f, std::numeric_limits<float>::quiet_NaN()}, {270.0f, 18.0f}},
         {{279.0f, 621.0f}}},
    };
    for (const Case& c : cases) {
        std::vector<AngleSpan> out;
        AngleSpans::Visible(0.0f, 360.0f, c.gaps, out);
        ExpectSpans(out, c.expected, c.what);
    }
}
