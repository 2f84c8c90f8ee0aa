#pragma once

// Draws the engine's Text components with SDL2_ttf: the colour spans of the mark-up, hard line
// breaks, word wrap at the rectangle's width, the nine alignments, and each run of letters in the
// font of its script (FontSet). Letters are rendered white once and tinted when drawn, so a fade
// or a colour change costs no new rendering; a text's rendering is kept while it stays the same
// and dropped a second after it was last drawn.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontSet.h"
#include "SpriteMesh.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (logged) when SDL2_ttf cannot start or no font exists; text then does not show.
    bool Initialise();

    // Draws `text`, whose local rectangle is [min, max], through `toScreen`. `alpha` is the text's
    // group alpha (its own colour alpha is applied here).
    void Draw(const engine::Text& text, const engine::Affine2& toScreen, engine::Vec2 min, engine::Vec2 max,
              float groupAlpha);
    // Frees the renderings not drawn for a while; once a frame.
    void EndFrame();

private:
    struct Run {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0; // pixels from the block's top-left corner
        int span = 0;                   // index of the text span it comes from
    };
    struct Layout {
        std::string signature;
        std::vector<Run> runs;
        int width = 0;
        int height = 0;
        std::int64_t lastFrame = 0;
    };

    void Build(const engine::Text& text, int pixelSize, int wrapPixels, Layout& layout);
    static void Release(Layout& layout);

    SDL_Renderer* m_renderer;
    std::unique_ptr<FontSet> m_fonts; // made by Initialise
    bool m_bReady = false;
    bool m_bTtfStarted = false;
    std::int64_t m_nFrame = 0;
    std::unordered_map<std::uint64_t, Layout> m_layouts; // by the Text component's id
    SpriteMesh m_mesh;
};
