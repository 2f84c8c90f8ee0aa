#pragma once

// The procedural sprite atlas: paints every recipe of SpriteArt on the CPU (spread over the
// machine's cores) at the screen's pixel density and uploads each as a texture. Sprite names are
// resolved here; a name it does not know draws the placeholder and is reported once.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "AtlasSprite.h"
#include "engine/Math.h"

struct SDL_Renderer;

class SpriteAtlas {
public:
    // `screenFormat`: the window's pixel format; opaque pictures are made in it so that drawing
    // them is a plain copy, the others in ARGB8888, which blends into it fastest.
    SpriteAtlas(SDL_Renderer* renderer, std::uint32_t screenFormat)
        : m_renderer(renderer), m_nScreenFormat(screenFormat)
    {
    }
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // (Re)paints everything for a canvas of `canvasSize` units drawn at `pixelsPerUnit` screen
    // pixels per unit. Returns false (logged) if a texture could not be made; what could be made
    // is kept, the rest draws as the placeholder.
    bool Build(engine::Vec2 canvasSize, float pixelsPerUnit);
    float PixelsPerUnit() const { return m_fPixelsPerUnit; }
    engine::Vec2 CanvasSize() const { return m_canvasSize; }

    // The sprite for `name`: the recipe of that name, the target of an alias prefix, or the
    // placeholder (with one warning line per unknown name).
    const AtlasSprite& Find(const std::string& name);
    // Known without falling back.
    bool Has(const std::string& name) const;
    std::size_t Count() const { return m_sprites.size(); }
    // Bytes of texture memory the atlas holds (4 per pixel).
    std::size_t TextureBytes() const;

private:
    void DestroyTextures();

    SDL_Renderer* m_renderer;
    std::uint32_t m_nScreenFormat;
    float m_fPixelsPerUnit = 1.0f;
    engine::Vec2 m_canvasSize;
    std::unordered_map<std::string, AtlasSprite> m_sprites;         // by recipe name
    std::unordered_map<std::string, const AtlasSprite*> m_resolved; // every name asked for so far
    std::unordered_set<std::string> m_reported;                     // unknown names already logged
    AtlasSprite m_missing;                                          // when even the placeholder failed
};
