/*
 * Draws the pictures of the sprite atlas into one texture with SDL and saves it as a PNG.
 * WriteGameAtlas sets up a windowless software renderer, atlas and text renderer and hands them to
 * Write, which picks the names, has Arrange compute the cells, and then paints cell by cell:
 * backgrounds, picture, label. Names, pane counts and cells run in parallel by index. Write makes
 * the sheet the render target and puts the former one back at the end, so the drawing helpers must
 * be called in between.
 */
#include "AtlasSheet.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "CanvasFit.h"
#include "art/PictureCatalogue.h"
#include "core/ConfigJson.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "render/Screenshot.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

namespace {

// Pixels: space around the sheet, between cells, inside a cell around its panes, between panes.
constexpr int kMargin = 12;
constexpr int kSpacing = 6;
constexpr int kPad = 8;
constexpr int kGap = 4;
constexpr int kTitle = 26;      // the title line's height
// Write puts the name at 2 to 20 and the info at 20 to 34 in this strip, so a change here must
// keep both lines inside.
constexpr int kLabel = 36;      // the label strip under the panes: the name, then size and kind
// A one-pane cell is 2 * 8 + 192 = 208 wide; eight with their gaps and the margins take 1730, a
// ninth would need 1944.
constexpr int kMaxWidth = 1780; // eight cells of one pane a row
constexpr int kChecker = 12;    // side of a checkerboard square

constexpr SDL_Color kSheetColour{24, 26, 32, 255};
constexpr SDL_Color kCellColour{40, 43, 52, 255};
constexpr SDL_Color kCheckerLight{0x99, 0x99, 0x99, 255};
constexpr SDL_Color kCheckerDark{0x6a, 0x6a, 0x6a, 255};

void Fill(SDL_Renderer* renderer, const AtlasSheet::Box& box, SDL_Color colour)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    const SDL_Rect rect{box.x, box.y, box.w, box.h};
    SDL_RenderFillRect(renderer, &rect);
}

void Checkerboard(SDL_Renderer* renderer, const AtlasSheet::Box& box)
{
    Fill(renderer, box, kCheckerDark);
    // Light squares go over the dark ground, every other one in a row, with odd rows shifted by
    // one: row 0 starts at x 0, row 1 at x 12. Squares are cut at the box's edges.
    std::vector<SDL_Rect> squares;
    for (int y = 0; y < box.h; y += kChecker)
        for (int x = (y / kChecker) % 2 * kChecker; x < box.w; x += 2 * kChecker)
            squares.push_back(
                {box.x + x, box.y + y, std::min(kChecker, box.w - x), std::min(kChecker, box.h - y)});
    SDL_SetRenderDrawColor(renderer, kCheckerLight.r, kCheckerLight.g, kCheckerLight.b, 255);
    SDL_RenderFillRects(renderer, squares.data(), static_cast<int>(squares.size()));
}

// One line of text left-aligned in `box`, its size brought down until it is likely to fit the
// width (names have no spaces to wrap at).
void Label(TextRenderer& text, int sheetHeight, const AtlasSheet::Box& box, const std::string& line,
           int fontSize, engine::Color colour, engine::TextAnchor anchor)
{
    // Letters of these fonts average about 0.55 em.
    const float average = 0.55f * static_cast<float>(line.size());
    // A name of 30 bytes in a 192 pixel box gives 192 / 16.5, so size 11; an empty line keeps the
    // asked size.
    const int fitting = average > 0.0f ? static_cast<int>(static_cast<float>(box.w) / average) : fontSize;
    engine::Text label(line);
    label.SetRichText(false);
    // The lower bound of 8 wins over fitting, which keeps a very long name readable. Callers must
    // pass a fontSize of at least 8 for clamp to be defined.
    label.SetFontSize(std::clamp(fitting, 8, fontSize));
    label.SetAlignment(anchor);
    label.SetColor(colour);
    // The text renderer works in units with y up; here a unit is a pixel.
    const engine::Affine2 toScreen{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(sheetHeight)};
    // On a sheet 1000 high, a box at y 12 and 26 high spans 962 to 988 here, and toScreen maps 988
    // back to 12.
    const engine::Vec2 min{static_cast<float>(box.x), static_cast<float>(sheetHeight - box.y - box.h)};
    const engine::Vec2 max{static_cast<float>(box.x + box.w), static_cast<float>(sheetHeight - box.y)};
    text.Draw(label, toScreen, min, max, 1.0f);
}

std::string KindOf(const SpriteRecipe& recipe)
{
    // Opaque is tested first, so a layout marked both opaque and additive reads as opaque, though
    // Write still gives it two panes.
    std::string kind = recipe.layout.opaque ? "opaque" : recipe.layout.additive ? "light" : "blended";
    if (recipe.layout.mesh == SpriteLayout::Mesh::Annulus) kind += " band";
    if (recipe.lazy) kind += " lazy";
    if (!recipe.residentGroup.empty()) kind += " [" + recipe.residentGroup + "]";
    return kind;
}

} // namespace

AtlasSheet::Layout AtlasSheet::Arrange(const std::vector<int>& panes, int maxWidth)
{
    Layout layout;
    const int cellHeight = kPad + kPane + kLabel;
    const int top = kMargin + kTitle + kSpacing;
    int x = kMargin;
    int y = top;
    int right = 0;
    for (int count : panes) {
        count = std::max(count, 1);
        const int width = 2 * kPad + count * kPane + (count - 1) * kGap;
        // The first cell of a row is never wrapped, so a cell wider than the limit takes that row
        // instead of leaving an empty one behind.
        if (x > kMargin && x + width + kMargin > maxWidth) {
            x = kMargin;
            y += cellHeight + kSpacing;
        }
        Cell cell;
        cell.frame = {x, y, width, cellHeight};
        for (int k = 0; k < count; ++k)
            cell.panes.push_back({x + kPad + k * (kPane + kGap), y + kPad, kPane, kPane});
        cell.label = {x + kPad, y + kPad + kPane, width - 2 * kPad, kLabel};
        layout.cells.push_back(std::move(cell));
        x += width + kSpacing;
        // x already includes the spacing to the next cell, which is taken off to get this cell's
        // right edge.
        right = std::max(right, x - kSpacing);
    }
    // Wide enough for a readable title even when only a picture or two are shown.
    layout.width = std::max(right + kMargin, 2 * kMargin + 2 * kPane);
    // One row gives 44 + 236 + 12 = 292 pixels; with no cells it is just 44 + 12 = 56.
    layout.height = (layout.cells.empty() ? top : y + cellHeight) + kMargin;
    layout.title = {kMargin, kMargin, layout.width - 2 * kMargin, kTitle};
    return layout;
}

AtlasSheet::Box AtlasSheet::FitInside(int width, int height, const Box& box)
{
    // A size of 0 counts as 1, which keeps the divisions below defined.
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    const double scale = std::min({1.0, box.w / w, box.h / h});
    // 400x100 in a 192 pixel pane scales by 0.48 to 192x48, placed 72 below the top. 1000x1 would
    // round to a height of 0, which the clamp lifts to 1.
    const int fittedW = std::clamp(static_cast<int>(std::lround(w * scale)), 1, std::max(box.w, 1));
    const int fittedH = std::clamp(static_cast<int>(std::lround(h * scale)), 1, std::max(box.h, 1));
    return {box.x + (box.w - fittedW) / 2, box.y + (box.h - fittedH) / 2, fittedW, fittedH};
}

bool AtlasSheet::Write(SpriteAtlas& atlas, SDL_Renderer* renderer, TextRenderer& text,
                       const std::string& prefix, const std::filesystem::path& file, std::string& error)
{
    std::vector<std::string> names;
    std::vector<int> panes;
    for (const std::string& name : atlas.Names()) {
        // rfind from position 0 can match only at the start, so this is a prefix test that an
        // empty prefix passes.
        if (name.rfind(prefix, 0) != 0) continue;
        const SpriteRecipe* recipe = atlas.Recipe(name);
        names.push_back(name);
        panes.push_back(recipe && recipe->layout.additive ? 2 : 1);
    }
    if (names.empty()) {
        error = fmt::format("none of the atlas's {} pictures has a name starting with '{}'", atlas.Count(),
                            prefix);
        return false;
    }
    const Layout layout = Arrange(panes, kMaxWidth);

    SDL_Texture* sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           layout.width, layout.height);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    if (!sheet || SDL_SetRenderTarget(renderer, sheet) != 0) {
        error = fmt::format("cannot make a {}x{} sheet to draw on: {}", layout.width, layout.height,
                            SDL_GetError());
        if (sheet) SDL_DestroyTexture(sheet);
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // A new target texture holds undefined pixels, so the whole sheet is filled before anything
    // else is drawn.
    Fill(renderer, {0, 0, layout.width, layout.height}, kSheetColour);
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color grey{0.68f, 0.7f, 0.75f, 1.0f};
    const std::string title = fmt::format(
        "{} of {} pictures{}, painted at {:.3g} pixels a canvas unit", names.size(), atlas.Count(),
        prefix.empty() ? "" : " starting with '" + prefix + "'", atlas.PixelsPerUnit());
    Label(text, layout.height, layout.title, title, 18, white, engine::TextAnchor::MiddleLeft);

    int missing = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Cell& cell = layout.cells[i];
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        Fill(renderer, cell.frame, kCellColour);
        Checkerboard(renderer, cell.panes.front());
        for (std::size_t k = 1; k < cell.panes.size(); ++k)
            Fill(renderer, cell.panes[k], {0, 0, 0, 255});

        // Drawn at once: the next picture of its resident group may release this one.
        const AtlasSprite& sprite = atlas.Find(names[i]);
        const SpriteRecipe* recipe = atlas.Recipe(names[i]);
        // A picture 384 wide with an oversample of 2 is shown at 192. The floor keeps a zero
        // oversample from dividing by zero.
        const float oversample = recipe ? std::max(recipe->oversample, 1e-3f) : 1.0f;
        // The size it is shown at on the screen at rest: oversampled pictures are drawn smaller.
        const int shownW = static_cast<int>(std::lround(static_cast<float>(sprite.width) / oversample));
        const int shownH = static_cast<int>(std::lround(static_cast<float>(sprite.height) / oversample));
        if (sprite.texture) {
            // Colour and alpha modulation stay on a texture between draws, so they are reset to
            // show the picture unaltered.
            SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sprite.texture, 255);
            for (const Box& pane : cell.panes) {
                const Box fitted = FitInside(shownW, shownH, pane);
                const SDL_Rect dst{fitted.x, fitted.y, fitted.w, fitted.h};
                SDL_RenderCopy(renderer, sprite.texture, nullptr, &dst);
            }
        } else {
            ++missing;
        }
        const Box nameLine{cell.label.x, cell.label.y + 2, cell.label.w, 18};
        const Box infoLine{cell.label.x, cell.label.y + 20, cell.label.w, 14};
        Label(text, layout.height, nameLine, names[i], 14, white, engine::TextAnchor::MiddleLeft);
        const std::string info =
            fmt::format("{}x{} {}{}", sprite.width, sprite.height, recipe ? KindOf(*recipe) : std::string(),
                        sprite.texture ? "" : " NOT PAINTED");
        Label(text, layout.height, infoLine, info, 11, grey, engine::TextAnchor::MiddleLeft);
    }
    // Pictures without a texture keep their cell and label and do not make Write fail.
    if (missing > 0) engine::Log::Warning("Atlas sheet: {} pictures have no texture", missing);

    // SavePng gets the renderer and not the texture, so the sheet must still be the render target
    // here.
    const bool ok = Screenshot::SavePng(renderer, layout.width, layout.height, file, error);
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_DestroyTexture(sheet);
    if (ok)
        engine::Log::Info("Atlas sheet of {} pictures ({}x{} pixels) written to {}", names.size(),
                          layout.width, layout.height, file.string());
    return ok;
}

bool AtlasSheet::WriteGameAtlas(int windowWidth, int windowHeight, const std::string& prefix,
                                const std::filesystem::path& file, std::string& error)
{
    // The software renderer needs a surface of its own; everything is drawn into a target texture.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Declared outside the scope that follows: atlas and text are built on the renderer, and the
    // scope ends them before it is destroyed.
    bool ok = false;
    {
        const CanvasFit fit = CanvasFit::ForWindow(windowWidth, windowHeight);
        SpriteAtlas atlas(renderer, SDL_PIXELFORMAT_ARGB8888,
                          PictureCatalogue::Source(ConfigJson::LoadRingConfig()),
                          PictureCatalogue::Aliases());
        atlas.Build(fit.canvasSize, fit.scale); // a picture that fails shows as NOT PAINTED
        TextRenderer text(renderer);
        text.Initialise(); // without fonts the sheet still shows the pictures
        ok = Write(atlas, renderer, text, prefix, file, error);
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok;
}
