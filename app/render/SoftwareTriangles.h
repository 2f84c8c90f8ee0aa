#pragma once

// Draws textured triangles (turned connection bars, ring bands with gaps) straight into the pixels
// of SDL's software renderer, pixel for pixel as its SDL_RenderGeometry draws them, but several
// times faster. SDL tests every pixel of a triangle's bounding box (a long bar turned by 45 degrees
// has a box many times its own size) and divides twice in 64 bits for each pixel inside; here each
// screen row's run inside the triangle is solved for exactly, the texture lookup steps along the
// run without dividing, and texels that blend to nothing are skipped.
//
// The arithmetic is SDL 2's software triangle path, step for step: vertex positions cut to whole
// pixels and doubled (half-pixel fixed point), texture coordinates cut to whole texels, nearest
// texel by the barycentric weights of the pixel centre with the top-left fill rule, the shared
// edge texel pulled in by one, and its modulate-and-blend arithmetic rounding down at each step
// (checked by SoftwareTrianglesTest against the SDL it is built with). Only blended and additive
// textures are drawn; Draw refuses (nothing drawn) whatever it cannot match, so that the caller
// hands it to SDL.

#include <SDL.h>

#include <cstdint>
#include <vector>

class SoftwareTriangles {
public:
    // A texture's pixels as SDL_PIXELFORMAT_ARGB8888 words (rows from the top, `width` words a
    // row) and the blend mode SDL draws it with.
    struct Texture {
        const std::uint32_t* argb = nullptr;
        int width = 0;
        int height = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Names pixels that never change (a TextureSerial of a static texture): its texels under a
        // colour are then worked out once and kept across draws and frames. 0: the pixels may
        // change, so they are worked out afresh for each draw that needs them.
        std::uint64_t serial = 0;
    };

    // Draws the triangles `indices` (three a triangle) of `vertices` into `surface` (four bytes a
    // pixel, each channel a whole byte), inside `clip` (null: the whole surface), as
    // SDL_RenderGeometry with this texture would on a software renderer drawing into `surface`
    // with no scale and no viewport offset. False, with nothing drawn, when it cannot: another
    // blend mode or surface layout, texture coordinates outside 0..1 or indices SDL would refuse,
    // vertices too far off the screen for SDL's 32-bit arithmetic.
    bool Draw(SDL_Surface& surface, const SDL_Rect* clip, const Texture& texture, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount);

    // Pixels written or skipped inside triangles since the last ResetCount.
    long long PixelCount() const { return m_nPixels; }
    void ResetCount() { m_nPixels = 0; }
    // Once a frame: drops kept texels not drawn for a while.
    void EndFrame();
    // Textures kept modulated (see Texture::serial), and their bytes.
    std::size_t KeptCount() const { return m_kept.size(); }
    std::size_t KeptBytes() const;

private:
    // One triangle as SDL holds it: destination in half pixels, texture in whole texels.
    struct Corner {
        int dx, dy;
        int sx, sy;
        SDL_Color color;
    };
    struct Target {
        std::uint8_t* pixels;
        int pitch;
        int rShift, gShift, bShift, aShift;
        bool hasAlpha;
        SDL_Rect clip; // already within the surface
    };
    void DrawTriangle(const Target& target, const Texture& texture, Corner c0, Corner c1, Corner c2);
    struct Stepper;
    // Fills `out` with `texture` modulated by `tint` and premultiplied, in `target`'s layout (and
    // sets m_nColourMask and m_nPreparedAlphaShift for it).
    void Prepare(const Texture& texture, SDL_Color tint, const Target& target,
                 std::vector<std::uint32_t>& out);
    // Points m_pPrepared at the kept texels of a texture with a serial under `tint`, working them
    // out on the second draw that asks (a colour seen once, such as a fading alpha, is not kept).
    void UseKept(const Texture& texture, SDL_Color tint, const Target& target);
    // Blends (or adds) the prepared texels the steppers read into row[lo..hi].
    void BlendPrepared(std::uint32_t* row, std::int64_t lo, std::int64_t hi, const Stepper& u,
                       const Stepper& v, const std::uint32_t* prepared, int width, bool add) const;

    // A texture with a serial under one colour, kept across draws.
    struct Kept {
        std::uint64_t serial = 0;
        SDL_Color tint{0, 0, 0, 0};
        std::uint32_t colourMask = 0; // of the target layout it was made for
        int alphaShift = 24;
        std::vector<std::uint32_t> texels;
        long long lastUse = 0; // frame
    };
    struct Sighting {
        std::uint64_t serial;
        SDL_Color tint;
        long long frame;
    };

    long long m_nPixels = 0;
    long long m_nFrame = 0;
    std::vector<std::uint32_t> m_prepared; // for the current Draw only
    std::vector<Kept> m_kept;
    std::vector<Sighting> m_sightings;          // asked for once lately, not kept yet
    const std::uint32_t* m_pPrepared = nullptr; // the texels the current Draw reads, if any
    SDL_Color m_preparedTint{0, 0, 0, 0};
    const std::uint32_t* m_preparedFor = nullptr;
    int m_nPreparedAlphaShift = 24;  // where m_prepared keeps a texel's alpha
    std::uint32_t m_nColourMask = 0; // the colour bytes of the target's pixels
};
