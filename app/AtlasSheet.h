#pragma once

// A contact sheet of the procedural atlas: every picture (lazy ones painted for it), or those whose
// names start with a prefix, each in a labelled cell, written to one PNG, so the whole art set can
// be looked over at once. A picture is scaled down (never up) to fit its cell, keeping its aspect,
// over a mid-grey checkerboard that shows dark and transparent art alike; light (additive
// pictures) is also shown over black, where it looks as in the game. Under each picture: its name,
// and its texture size and kind.
//
// The layout is a pure function of how many panes each picture takes, so it can be tested without
// a renderer; Write draws it.

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Renderer;
class SpriteAtlas;
class TextRenderer;

class AtlasSheet {
public:
    // A rectangle of the sheet in pixels, from its top-left corner, y down.
    struct Box {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // One picture's place: its frame, the panes it is shown in (the checkerboard one first, then
    // the black one for light) and the label strip under them, all inside the frame.
    struct Cell {
        Box frame;
        std::vector<Box> panes;
        Box label;
    };
    struct Layout {
        int width = 0; // the sheet, pixels
        int height = 0;
        Box title; // a line across the top saying what the sheet shows
        std::vector<Cell> cells;
    };

    // Side of a pane, pixels.
    static constexpr int kPane = 192;

    // Cells for pictures shown in `panes[i]` panes each (1, or 2 for light), in order, left to
    // right in rows no wider than `maxWidth` pixels (a cell wider than that gets a row to itself).
    static Layout Arrange(const std::vector<int>& panes, int maxWidth);
    // Where a picture `width` x `height` pixels is drawn in `box`: scaled down (never up) to fit,
    // keeping its aspect as closely as whole pixels allow, at least 1 x 1, centred.
    static Box FitInside(int width, int height, const Box& box);

    // Draws the pictures of `atlas` whose names start with `prefix` (all for an empty one) with
    // `renderer` (the atlas's; it must draw into target textures) and `text`, and writes the sheet
    // to `file` as PNG. False with `error` set when nothing matches or the sheet cannot be drawn or
    // written.
    static bool Write(SpriteAtlas& atlas, SDL_Renderer* renderer, TextRenderer& text,
                      const std::string& prefix, const std::filesystem::path& file, std::string& error);
    // The app's --atlas-sheet: the game's atlas (every picture of PictureCatalogue, in its order,
    // with the loaded ring configuration) painted as for a window of `windowWidth` x
    // `windowHeight` pixels, drawn by SDL's software renderer (no window needed), then Write.
    static bool WriteGameAtlas(int windowWidth, int windowHeight, const std::string& prefix,
                               const std::filesystem::path& file, std::string& error);
};
