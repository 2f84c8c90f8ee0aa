#pragma once

// Draws the world: every active object in tree order (parents before children, siblings in order,
// later roots on top), each Image and Text with its object's world placement mapped to the screen
// and with its alpha times the effective alpha of its canvas groups. Sprite names resolve through
// the procedural atlas; a band picture (a ring) is drawn with the gaps its Image carries, which the
// board keeps there as data, so drawing needs no board class. On SDL's software renderer, additive
// sprites of one colour (ripples, glows, twinkles) are drawn by SoftwareLight, textured triangles
// (turned bars, ring gaps) by SoftwareTriangles and the unturned tiles of ring bands by
// SoftwareCopy, pixel for pixel as SDL would draw them but several times faster. There, too, the
// leading draws of the first root (the backdrop) that stay the same from frame to frame are kept as
// pixels and put back with one copy (BackdropCache).

#include <SDL.h>

#include <vector>

#include "AngleSpans.h"
#include "BackdropCache.h"
#include "QuadBlitter.h"
#include "SoftwareCopy.h"
#include "SoftwareLight.h"
#include "SoftwareTriangles.h"
#include "SpriteMesh.h"
#include "TextureCopies.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class SpriteAtlas;
struct AtlasSprite;
class TextRenderer;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);

    // Clears the output (`pixelHeight` rows; the world's canvas scale maps units to pixels) and
    // draws the world into it. Does not present.
    void Draw(const engine::World& world, int pixelHeight);
    // Submissions in the last Draw (geometry, copies, SoftwareLight draws).
    int LastDrawCount() const { return m_nDraws; }
    // Pixels SoftwareLight visited in the last Draw.
    long long LastLightPixels() const { return m_light.PixelsLastFrame(); }
    // Pixels SoftwareCopy blended in the last Draw.
    long long LastCopyPixels() const { return m_copy.PixelCount(); }
    // Leading objects of the first root the last Draw put back from BackdropCache instead of
    // drawing them (0: drew them all).
    int LastKeptObjects() const { return m_nRunSkipped; }

    // The map from an object's local space to screen pixels with y down, as SDL draws.
    engine::Affine2 ToScreen(const engine::GameObject& object) const;

private:
    void DrawTree(const engine::GameObject& object);
    // The leading draws of `object`'s tree in drawing order, as far as BackdropCache can stand for
    // them (up to the first text or picture drawn some other way); false where that stops.
    bool DescribeRun(const engine::GameObject& object, std::vector<BackdropCache::Draw>& draws);
    // The first root is an opaque picture over the whole output (so nothing needs clearing).
    bool CoveredByFirstPicture(const engine::World& world, int pixelHeight);
    void DrawImage(const engine::Image& image, const engine::GameObject& object, float alpha);
    void Submit(SDL_Texture* texture);
    // The triangles of m_mesh that reach into `clip`, drawn clipped to it.
    void SubmitWithin(SDL_Texture* texture, const SDL_Rect& clip);
    // `indices` (of m_mesh's vertices) drawn by m_triangles, inside `clip` (null: anywhere); false,
    // with nothing drawn, where it cannot draw them and SDL must.
    bool DrawSoftwareTriangles(SDL_Texture* texture, const SDL_Rect* clip, const std::vector<int>& indices);
    // An additive sprite drawn by m_light where SDL would have drawn its texture: in the tiles of
    // QuadBlitter::BlitTiles, or as the copy of texture pixels `src` to `dst`. False, with nothing
    // drawn, where m_light cannot draw it.
    bool DrawLightTiles(const AtlasSprite& sprite, engine::Vec2 screenCentre, float halfPixels,
                        SDL_Color tint);
    bool DrawLightCopy(const AtlasSprite& sprite, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint);
    // One tile of an annulus sprite at `dst`, by SoftwareCopy where it can (unstretched), else by
    // SDL (whose texture modulation must already be `tint`).
    void DrawTile(const AtlasSprite& sprite, const QuadBlitter::Tile& tile, const SDL_FRect& dst,
                  SDL_Color tint);
    // A band with `gaps` (in its local frame; mesh already built) drawn turned, tile by tile: tiles
    // no gap touches are blitted unturned (the band looks the same at every turn), the others draw
    // the mesh clipped to themselves. `outerRadius` in local units.
    void DrawGappedBand(const AtlasSprite& sprite, const std::vector<engine::BandGap>& gaps,
                        const engine::Affine2& toScreen, engine::Vec2 centre, float outerRadius,
                        SDL_Color tint);

    SDL_Renderer* m_renderer;
    SpriteAtlas& m_atlas;
    TextRenderer& m_text;
    float m_fScale = 1.0f;
    float m_fHeight = 0.0f;
    int m_nDraws = 0;
    SpriteMesh m_mesh;
    std::vector<SDL_FRect> m_triangleBounds; // of m_mesh's triangles on the screen, made by SubmitWithin
    std::vector<int> m_clippedIndices;
    SoftwareLight m_light; // additive sprites of one colour, straight into a software renderer's pixels
    SoftwareTriangles m_triangles; // textured triangles, the same way
    SoftwareCopy m_copy;           // unstretched blended copies (ring tiles), the same way
    TextureCopies m_textureCopies; // what m_triangles reads
    std::vector<SoftwareLight::Band> m_lightColumns;
    std::vector<SoftwareLight::Band> m_lightRows;
    // A band's gap as DrawGappedBand sees it: its direction on the screen and how far either side
    // of it (its half-width and fade), degrees.
    struct ScreenGap {
        float direction;
        float reach;
    };
    std::vector<ScreenGap> m_screenGaps;
    std::vector<AngleSpan> m_spans;
    BackdropCache m_backdrop; // the first root's unchanging leading draws, on a software renderer
    std::vector<BackdropCache::Draw> m_runDraws;
    // Objects of the first root visited so far this frame, in drawing order (-1: past it), and how
    // many of the first ones BackdropCache has put back.
    int m_nRunVisited = -1;
    int m_nRunSkipped = 0;
};
