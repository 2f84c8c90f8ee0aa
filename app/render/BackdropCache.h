#pragma once

// Keeps the pixels of a frame's leading draws that stay the same from frame to frame (the
// backdrop: its full-screen background and its planets) and puts them back with one copy instead
// of drawing them again. The renderer describes each leading draw by everything its pixels depend
// on (picture, texture serial, screen placement, colour and alpha); when the draws the kept
// pixels were made from are the very first draws of the new frame, they are put back and skipped,
// and any difference (a new background, a moved planet, a rebuilt atlas) draws the frame from
// scratch, so the change shows in that same frame. Only for SDL's software renderer, whose
// pixels the renderer can reach (see SoftwareLight); a resized or new surface drops what is kept.
//
// The run kept is the longest run of leading draws that was the same in two frames in a row:
// draws that change every frame (twinkling stars) end it, and whatever comes after them is drawn
// every frame as before.

#include <SDL.h>

#include <cstdint>
#include <vector>

class BackdropCache {
public:
    // One leading draw: the object drawn and every input its pixels depend on.
    struct Draw {
        const void* object = nullptr;
        const void* sprite = nullptr; // the atlas's sprite (its address holds from Build to Build)
        std::uint64_t texture = 0;    // TextureSerial of the sprite's texture (0: none)
        int width = 0;                // texture pixels
        int height = 0;
        float toScreen[6] = {};  // local units to screen pixels (engine::Affine2 a b c d tx ty)
        float rect[4] = {};      // local rectangle: min x, min y, size x, size y
        float colour[4] = {};    // the image's colour, alpha included
        float groupAlpha = 1.0f; // its canvas groups' alpha
        int flags = 0;           // image options the renderer reads (preserve aspect, ...)
        bool operator==(const Draw&) const = default;
    };
    // The output and how the frame is set up: any change drops the kept pixels.
    struct Frame {
        const void* surface = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::uint32_t format = 0;
        float pixelsPerUnit = 0.0f;
        float outputHeight = 0.0f;
        bool cleared = false; // the frame starts by clearing the output (nothing opaque covers it)
        bool operator==(const Frame&) const = default;
    };

    // Start of a frame drawn into `surface`, whose leading draws are `draws` (as far as the
    // renderer can describe them; taken over). When the kept pixels were made from the first draws
    // of `draws`, puts them into `surface` and returns how many draws they stand for, which the
    // renderer skips; else 0 and the frame is drawn from scratch.
    int Begin(const Frame& frame, std::vector<Draw>& draws, SDL_Surface& surface);
    // After the first `drawn` draws of the frame: true where the pixels are to be kept now (the
    // caller runs SDL's queued drawing and calls Keep).
    bool KeepsAfter(int drawn) const { return drawn > 0 && drawn == m_nKeepAt; }
    void Keep(SDL_Surface& surface);
    // Drops everything (a frame drawn where the pixels cannot be reached).
    void Clear();

    // Draws the kept pixels stand for (0: none).
    int KeptDraws() const { return static_cast<int>(m_keptDraws.size()); }

private:
    Frame m_frame;
    std::vector<Draw> m_lastDraws;       // the previous frame's leading draws
    std::vector<Draw> m_currentDraws;    // this frame's
    std::vector<Draw> m_keptDraws;       // what m_pixels was made from
    std::vector<std::uint32_t> m_pixels; // m_frame.height rows of m_frame.width pixels
    int m_nKeepAt = 0;                   // this frame keeps its pixels after this many draws (0: not)
};
