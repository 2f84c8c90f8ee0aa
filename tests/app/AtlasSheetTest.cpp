/*
 * Checks how a sheet of atlas pictures is laid out, how a picture is scaled into its pane, and
 * what the written image file holds. The first two tests work on plain geometry from Arrange and
 * FitInside. The others use a fixture with an SDL software renderer, build an atlas and call
 * Write. The drawing test then loads the file again and samples pixels at places it finds by
 * calling Arrange with the pane counts it expects of the sheet.
 */
#include "AtlasSheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

namespace {

using Box = AtlasSheet::Box;

// Edges may touch: a box flush with the border of the outer one still counts as inside.
bool Inside(const Box& inner, const Box& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so boxes that only share an edge do not overlap. With a box 10 wide
// at x 0 and another at x 10, the test 10 < 0 + 10 is false.
bool Overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const Box& b)
{
    return "(" + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
           std::to_string(b.h) + ")";
}

} // namespace

// Whatever the mix of one- and two-pane cells and the width allowed: cells stay on the sheet and
// apart from each other and from the title, and each holds its panes and label without overlap.
TEST(AtlasSheet, ArrangesCellsThatNeverOverlap)
{
    std::vector<int> many;
    // Cells 2, 7, 12 and so on up to 32 get two panes, seven of the 37, so wide cells turn up at
    // varying places in the rows.
    for (int i = 0; i < 37; ++i)
        many.push_back(i % 5 == 2 ? 2 : 1);
    struct Case {
        std::vector<int> panes;
        int maxWidth;
    };
    const Case cases[] = {
        {{1}, 1780},    {{2}, 1780}, {{2, 1, 2}, 1780},
        {many, 1780},   {many, 700}, {{2, 2, 2}, 100}, // narrower than a cell: one a row
        {{0, 1}, 1780},                                // no pane still shows one
    };
    for (const Case& c : cases) {
        const AtlasSheet::Layout layout = AtlasSheet::Arrange(c.panes, c.maxWidth);
        // The sheet is bounded by the layout's own size and not by the allowed width, because a
        // cell wider than that limit makes the sheet exceed it.
        const Box sheet{0, 0, layout.width, layout.height};
        // This has to be an assert: the loop below uses the cell index to read the pane counts as
        // well.
        ASSERT_EQ(layout.cells.size(), c.panes.size());
        EXPECT_TRUE(Inside(layout.title, sheet));
        for (std::size_t i = 0; i < layout.cells.size(); ++i) {
            const AtlasSheet::Cell& cell = layout.cells[i];
            SCOPED_TRACE("cell " + std::to_string(i) + " " + Describe(cell.frame) + " of a sheet " +
                         std::to_string(c.maxWidth) + " wide at most");
            EXPECT_TRUE(Inside(cell.frame, sheet));
            // A cell that is itself wider than the limit cannot keep to it, as with a limit of
            // 100, so only cells that could fit are held to it.
            if (cell.frame.w <= c.maxWidth) {
                EXPECT_LE(cell.frame.x + cell.frame.w, c.maxWidth);
            }
            EXPECT_FALSE(Overlap(cell.frame, layout.title));
            // A count of 0 is raised to 1, so {0, 1} expects one pane in each of its two cells.
            EXPECT_EQ(cell.panes.size(), static_cast<std::size_t>(std::max(c.panes[i], 1)));
            EXPECT_TRUE(Inside(cell.label, cell.frame));
            for (std::size_t k = 0; k < cell.panes.size(); ++k) {
                EXPECT_EQ(cell.panes[k].w, AtlasSheet::kPane);
                EXPECT_EQ(cell.panes[k].h, AtlasSheet::kPane);
                EXPECT_TRUE(Inside(cell.panes[k], cell.frame));
                EXPECT_FALSE(Overlap(cell.panes[k], cell.label));
                for (std::size_t m = k + 1; m < cell.panes.size(); ++m)
                    EXPECT_FALSE(Overlap(cell.panes[k], cell.panes[m]));
            }
            // Overlap gives the same answer either way round, so comparing each cell with the
            // later ones covers every pair.
            for (std::size_t j = i + 1; j < layout.cells.size(); ++j)
                EXPECT_FALSE(Overlap(cell.frame, layout.cells[j].frame)) << "and cell " << j;
        }
    }
}

// A picture is scaled down to fit its pane, never up, keeps its aspect within a pixel, and is
// centred.
TEST(AtlasSheet, FitsEveryPictureInsideItsPaneKeepingItsAspect)
{
    // The pane lies away from the origin, with different x and y offsets, so a fit that drops or
    // swaps them fails.
    const Box pane{100, 50, 192, 192};
    struct Case {
        int w, h;
        int expectedW, expectedH;
    };
    // The scale is the smaller of the two ratios and at most 1. For 540x960 it is 192/960 = 0.2,
    // giving 108x192. For 3000x2 it is 0.064, which leaves a height of 0.128, raised to 1 so that
    // the picture does not vanish; 0x0 becomes 1x1 in the same way.
    const Case cases[] = {
        {540, 960, 108, 192},   {960, 540, 192, 108}, {64, 32, 64, 32}, {192, 192, 192, 192},
        {2048, 2048, 192, 192}, {3000, 2, 192, 1},    {1, 1, 1, 1},     {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const Box fitted = AtlasSheet::FitInside(c.w, c.h, pane);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " -> " + Describe(fitted));
        EXPECT_TRUE(Inside(fitted, pane));
        EXPECT_EQ(fitted.w, c.expectedW);
        EXPECT_EQ(fitted.h, c.expectedH);
        // Twice the margin plus the picture's size equals the pane's size when it is centred. One
        // pixel of slack is needed because an odd rest cannot be halved: a width of 1 in 192
        // leaves 191, and a margin of 95 gives 190 + 1 - 192 = -1.
        EXPECT_LE(std::abs(2 * (fitted.x - pane.x) + fitted.w - pane.w), 1);
        EXPECT_LE(std::abs(2 * (fitted.y - pane.y) + fitted.h - pane.h), 1);
    }
}

namespace {

// A software renderer drawing into a surface, and an atlas of plain-coloured pictures.
class AtlasSheetDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One pixel is enough here, because the tests read the sheet from the written file and not
        // from this surface.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        // One file per test and process: CTest runs tests (and whole suites) side by side.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_file = std::filesystem::path(::testing::TempDir()) /
                 ("atlas-sheet-" + std::string(test->name()) + "-" + std::to_string(getpid()) + ".png");
        // A file left by an earlier run under the same process id would make the check that a
        // failed write leaves no file go wrong.
        std::filesystem::remove(m_file);
    }
    // GoogleTest calls this even when an assert in SetUp has failed, so either pointer may still
    // be null. The renderer goes before the surface it draws into, and the atlas and text
    // renderer, being locals of the test body, are already gone by then.
    void TearDown() override
    {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
        std::filesystem::remove(m_file);
    }

    // Makes a recipe whose shader returns one colour at every point. An additive picture, or one
    // with alpha below 1, is not marked opaque. The shader captures the colour by value because it
    // outlives this call.
    static SpriteRecipe Plain(const std::string& name, engine::Vec2 units, engine::Color colour, bool lazy,
                              const std::string& group = {}, bool additive = false)
    {
        SpriteRecipe recipe;
        recipe.name = name;
        recipe.rectUnits = units;
        recipe.layout.additive = additive;
        recipe.layout.opaque = !additive && colour.a >= 1.0f;
        recipe.lazy = lazy;
        recipe.residentGroup = group;
        recipe.shader = [colour](engine::Vec2, float) { return colour; };
        return recipe;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::filesystem::path m_file;
};

// The bytes are packed three to a pixel, row after row without padding: in a picture 10 wide,
// pixel (2, 1) starts at (1 * 10 + 2) * 3 = 36. The point must lie within the picture.
std::array<int, 3> PixelAt(const std::vector<std::uint8_t>& rgb, int width, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3u;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

} // namespace

// Every picture of the prefix lands in its cell, lazy ones and the turn-takers of a group too; a
// light shows over black in its second pane; pictures of other names stay off the sheet.
TEST_F(AtlasSheetDrawing, DrawsEveryPictureOfThePrefixInItsCell)
{
    // Each picture has a colour of its own, so two swapped cells would show. Cells are expected in
    // recipe order, which is why red is cell 0 and the light cell 3.
    const std::vector<SpriteRecipe> recipes = {
        Plain("art/red", {400.0f, 200.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, false),
        Plain("art/green", {100.0f, 100.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, true, "g"),
        Plain("art/blue", {100.0f, 300.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, true, "g"),
        Plain("art/light", {80.0f, 80.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, true, {}, true),
        Plain("other/white", {80.0f, 80.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, false),
    };
    // The callback holds the recipes by reference, so they are declared before the atlas and
    // outlive it.
    SpriteAtlas atlas(m_renderer, SDL_PIXELFORMAT_ARGB8888, [&](engine::Vec2) { return recipes; });
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    TextRenderer text(m_renderer);
    text.Initialise();

    std::string error;
    ASSERT_TRUE(AtlasSheet::Write(atlas, m_renderer, text, "art/", m_file, error)) << error;
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageCompare::LoadRgb(m_file.string(), rgb, width, height, error)) << error;

    // Three plain pictures take one pane each and the light takes two. The width must match the
    // one Write lays out with, or the cells found here would not be those in the file; the size
    // asserts catch that.
    const AtlasSheet::Layout layout = AtlasSheet::Arrange({1, 1, 1, 2}, 1780);
    ASSERT_EQ(width, layout.width);
    ASSERT_EQ(height, layout.height);
    struct Expect {
        std::size_t cell;
        std::size_t pane;
        std::array<int, 3> rgb;
    };
    const Expect expects[] = {
        {0, 0, {255, 0, 0}},
        {1, 0, {0, 255, 0}},
        {2, 0, {0, 0, 255}},
        {3, 1, {255, 255, 0}}, // light added to black
    };
    for (const Expect& e : expects) {
        const Box& pane = layout.cells[e.cell].panes[e.pane];
        // Pictures are centred in their panes, so the middle pixel is covered however small the
        // picture is.
        EXPECT_EQ(PixelAt(rgb, width, pane.x + pane.w / 2, pane.y + pane.h / 2), e.rgb) << "cell " << e.cell;
    }
    // The wide red picture is scaled down to the pane's width: its pane's top rows show the board.
    const Box& red = layout.cells[0].panes[0];
    // The picture is twice as wide as it is high, so at full pane width a quarter of the pane's
    // height stays free above it. Stretching it would turn row 2 red, and scaling it too small
    // would uncover column 1.
    EXPECT_NE(PixelAt(rgb, width, red.x + red.w / 2, red.y + 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAt(rgb, width, red.x + 1, red.y + red.h / 2), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(AtlasSheetDrawing, ReportsAPrefixNoPictureHas)
{
    SpriteAtlas atlas(m_renderer, SDL_PIXELFORMAT_ARGB8888, [](engine::Vec2) {
        return std::vector<SpriteRecipe>{Plain("art/red", {10.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, false)};
    });
    ASSERT_TRUE(atlas.Build({1080.0f, 1920.0f}, 1.0f));
    TextRenderer text(m_renderer);
    std::string error;
    // No recipe name starts with this prefix. The call must fail, name the prefix in the error so
    // that a typing slip is easy to spot, and write no file.
    EXPECT_FALSE(AtlasSheet::Write(atlas, m_renderer, text, "rnig/", m_file, error));
    EXPECT_NE(error.find("rnig/"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(m_file));
}
