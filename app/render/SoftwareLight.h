#pragma once

// Draws additive sprites of one colour (the win ripples, the stars' glows, the twinkles) straight
// into the pixels of SDL's software renderer. SDL blends an additive, tinted texture pixel by pixel
// through its general blitter at about 9 ns a pixel (12 when it also stretches it), and a grown
// ripple covers hundreds of thousands of pixels; here a pixel costs a filtered read of the
// picture's alpha, a table look-up and a saturating add, and for a picture that depends only on
// the distance from its centre the rings of pixels the draw cannot light are skipped.
//
// The pixels come out as SDL's own, bit for bit: each screen pixel reads the alpha where SDL's
// linear stretch of its tile reads the texture (the same 16.16 steps, 7-bit weights and clamping
// at tile edges; the atlas's textures are all linearly filtered) and the tint is applied with
// SDL's modulate-and-add arithmetic, rounding as it does. A copy at the texture's own size is the
// same stretch with whole steps. That arithmetic is SDL 2's (checked by SoftwareLightTest against
// the SDL it is built with).
//
// It only draws where it has checked that it writes the very pixels the renderer draws into: the
// software renderer of a window, drawing into the window's surface with no target texture, no
// viewport offset and no scale (a probe point drawn through SDL must show up in the surface).
// Anywhere else Available() is false and the caller draws through SDL.

#include <SDL.h>

#include <cstdint>
#include <vector>

class RadialProfile;

class SoftwareLight {
public:
    // A picture of one colour whose alpha varies.
    struct Picture {
        const std::uint8_t* alpha = nullptr; // width x height, rows from the top
        int width = 0;
        int height = 0;
        SDL_Color colour{0, 0, 0, 0}; // the colour of every pixel
        // For a square picture that depends only on the distance from its centre: its alpha along
        // a radius, to skip the unlit. Null for others: every pixel of the rectangle is visited.
        const RadialProfile* profile = nullptr;
    };
    // One column (or row) of tiles of the picture's rectangle: the screen pixels [screenBegin,
    // screenEnd) and the texture pixels [textureBegin, textureEnd) SDL stretches over them.
    struct Band {
        int screenBegin, screenEnd;
        int textureBegin, textureEnd;
    };

    // Once a frame, before anything is drawn: finds the renderer's pixels and, when they are new
    // (first frame, resized window), probes them. Returns Available().
    bool Prepare(SDL_Renderer* renderer);
    bool Available() const { return m_surface != nullptr; }
    // The renderer's pixels while Available() (owned by SDL), else null. Whoever writes them runs
    // SDL's queued drawing first (SDL_RenderFlush), as Add does.
    SDL_Surface* Surface() const { return m_surface; }

    // Adds `picture` drawn in `columns` x `rows` tiles (left to right, top to bottom, adjoining,
    // each reading texture pixels inside the picture) and modulated by `tint` (colour and alpha).
    // Runs the renderer's queued drawing first, so the light lands on top of it. False, with
    // nothing drawn, when it cannot draw that (not Available(), tiles that do not adjoin).
    bool Add(const Picture& picture, const std::vector<Band>& columns, const std::vector<Band>& rows,
             SDL_Color tint);

    // Pixels visited by Add since the last Prepare.
    long long PixelsLastFrame() const { return m_nPixels; }

private:
    // Draws a point through SDL and reads it back from `surface`: true when it is there.
    static bool Probe(SDL_Renderer* renderer, SDL_Surface* surface);
    // Where SDL's stretch reads the texture for every screen pixel of `bands` in turn: texture
    // pixel `index` and the next one, weighted (next << 16 | this) out of 128. False when the bands
    // do not adjoin, read backwards or read outside a picture `size` pixels long.
    static bool BandTaps(const std::vector<Band>& bands, int size, std::vector<std::int32_t>& index,
                         std::vector<std::int32_t>& weights);
    // Light to add for each filtered alpha 0..255, in the surface's pixel layout; returns the
    // smallest alpha that adds any (256 for none).
    int BuildTable(SDL_Color colour, SDL_Color tint);
    // Adds the light of the pixels [xBegin, xEnd] of one screen row (`left` the square's first
    // column), whose texture rows are `upper` and `lower` mixed by `frac` of 128.
    void AddRun(std::uint32_t* row, int xBegin, int xEnd, int left, const std::uint8_t* upper,
                const std::uint8_t* lower, int frac);
    // out[i] = upper[i] x (128 - frac) + lower[i] x frac.
    static void MixRows(const std::uint8_t* __restrict upper, const std::uint8_t* __restrict lower,
                        std::uint16_t* __restrict out, int count, int frac);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // the renderer's pixels, while Available(); owned by SDL
    SDL_Surface* m_probed = nullptr;  // the surface last probed, and its size and verdict
    int m_nProbedWidth = 0;
    int m_nProbedHeight = 0;
    bool m_bProbeOk = false;
    long long m_nPixels = 0;
    std::uint32_t m_table[256] = {};
    std::vector<std::int32_t> m_columnIndex; // per screen column of the square (see BandTaps)
    std::vector<std::int32_t> m_columnWeights;
    std::vector<std::int32_t> m_rowIndex; // per screen row of the square
    std::vector<std::int32_t> m_rowWeights;
    std::vector<std::uint16_t> m_mixed; // one row's texture alpha mixed vertically (times 128)
};
