#pragma once

// Copies of textures in memory, for drawing them without SDL (see SoftwareTriangles). SDL's
// software renderer keeps a streaming texture's pixels in memory and lends them through
// SDL_LockTexture, so for those (the atlas makes its blended pictures so) nothing is copied: the
// copy points at the texture's own pixels, which live as long as the texture. A static texture's
// pixels SDL does not hand back, so each is read back once through the renderer (copied unblended
// into a target texture and read from there) the first time it is asked for.
//
// A copy is tied to its texture by the texture's serial (TextureSerial), so a texture destroyed and
// another made at the same address is read afresh; copies not asked for in a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TextureCopies {
public:
    struct Copy {
        std::vector<std::uint32_t> argb; // read back: SDL_PIXELFORMAT_ARGB8888, rows from the top
        // The pixels to read, `width` words a row: argb's, or the texture's own where lent.
        const std::uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        long long lastUse = 0;    // frame
        std::uint64_t serial = 0; // TextureSerial of the texture read
        // Each row's runs of texels that are not wholly transparent: row y's are the [begin, end)
        // pairs spans[2k], spans[2k + 1] for k in [rowSpans[y], rowSpans[y + 1]).
        std::vector<std::int32_t> rowSpans; // height + 1 entries
        std::vector<std::int32_t> spans;
    };

    // The copy of `texture` (drawn by `renderer`, which must be drawing into its window: the read
    // back switches targets and back); null when it cannot be read (a format other than
    // ARGB8888, no target textures), which is remembered.
    const Copy* Find(SDL_Renderer* renderer, SDL_Texture* texture);
    // Once a frame: drops copies not asked for over the last `keepFrames` frames.
    void EndFrame(long long keepFrames = 600);
    std::size_t Count() const { return m_copies.size(); }

private:
    static bool ReadBack(SDL_Renderer* renderer, SDL_Texture* texture, Copy& copy);
    // Points the copy at the pixels of a streaming texture of SDL's software renderer; false for
    // any other.
    static bool Borrow(SDL_Renderer* renderer, SDL_Texture* texture, Copy& copy);
    static void FindSpans(Copy& copy);

    std::unordered_map<SDL_Texture*, Copy> m_copies; // a failed read keeps an empty copy
    long long m_nFrame = 0;
};
