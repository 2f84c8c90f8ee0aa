#pragma once

// Draws unstretched copies of blended textures (the tiles of ring bands) straight into the pixels
// of SDL's software renderer, pixel for pixel as its SDL_RenderCopy blits them, but visiting only
// each texture row's runs of texels that are not wholly transparent, two pixels at a time. SDL
// blends every texel of the rectangle through its general blitter, and a ring's tiles are mostly
// its transparent middle and corners.
//
// The arithmetic is SDL 2's (checked by SoftwareCopyTest against the SDL it is built with): with a
// colour or alpha modulation, the texel is modulated, premultiplied and blended over the pixel,
// rounding down at each step, as SoftwareTriangles does; without one, SDL takes another routine:
// the texel itself where it is opaque, the pixel as it was where the texel is transparent, and
// else colour x alpha / 256 + pixel x (255 - alpha) / 256, each part rounding down. Only into
// surfaces laid out as SDL_PIXELFORMAT_RGB888 (the window's); Blend refuses (nothing drawn)
// whatever else, so that the caller hands it to SDL.

#include <SDL.h>

#include <cstdint>

class SoftwareCopy {
public:
    // A texture's pixels as SDL_PIXELFORMAT_ARGB8888 words (rows from the top) and, per row, its
    // runs of texels with some alpha (see TextureCopies::Copy).
    struct Texture {
        const std::uint32_t* argb = nullptr;
        int width = 0;
        int height = 0;
        const std::int32_t* rowSpans = nullptr; // height + 1 entries
        const std::int32_t* spans = nullptr;    // [begin, end) pairs
    };

    // Blends texels `src` of `texture`, modulated by `tint` (colour and alpha), into `surface` with
    // their top-left corner at pixel (x, y), as SDL_RenderCopy of a texture with SDL_BLENDMODE_BLEND
    // to an SDL_Rect of the same size would on a software renderer drawing into `surface` (no
    // clip rectangle, scale or viewport offset). False, with nothing drawn, when it cannot: a
    // surface of another layout, `src` not inside the texture.
    bool Blend(SDL_Surface& surface, const Texture& texture, const SDL_Rect& src, int x, int y,
               SDL_Color tint);

    // Pixels of runs blended since the last ResetCount.
    long long PixelCount() const { return m_nPixels; }
    void ResetCount() { m_nPixels = 0; }

private:
    template <bool Modulate>
    void BlendRows(SDL_Surface& surface, const Texture& texture, const SDL_Rect& src, int x, int y,
                   SDL_Color tint);

    long long m_nPixels = 0;
};
