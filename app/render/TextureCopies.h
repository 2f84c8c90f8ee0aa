#pragma once

// Copies of textures in memory, for drawing them without SDL (see SoftwareTriangles): the atlas
// uploads its pictures as static textures, whose pixels SDL does not hand back, so each is read
// back once through the renderer (copied unblended into a target texture and read from there) the
// first time it is asked for.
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
        std::vector<std::uint32_t> argb; // SDL_PIXELFORMAT_ARGB8888, rows from the top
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
    static void FindSpans(Copy& copy);

    std::unordered_map<SDL_Texture*, Copy> m_copies; // a failed read keeps an empty copy
    long long m_nFrame = 0;
};
