/*
 * Paints a World each frame by walking its object trees depth first, a parent before its children,
 * and sending each visible image or text to the cheapest way of drawing it that fits. Draw fixes
 * the canvas scale and pixel height first, because ToScreen builds each placement from them.
 * DrawImage then tries the software routes, for light, for tiles and for triangles, and falls back
 * to SDL when one of them declines. The software routes write straight into the surface, so SDL's
 * queue is flushed before triangles and tile copies to keep the painting order. The leading
 * objects of the first root may be restored from BackdropCache instead of being drawn, which
 * relies on DescribeRun and DrawTree counting objects alike.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>

#include "QuadBlitter.h"
#include "SpriteAtlas.h"
#include "TextRenderer.h"
#include "TextureSerial.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

// Cut edges fade over this many screen pixels.
constexpr float kCutFeatherPixels = 1.5f;
// Half of one 8-bit step: ToSdl turns an alpha below this into 0, so the draw would have no
// opacity left.
constexpr float kMinimumAlpha = 0.5f / 255.0f;
// About 15 of 255. It is compared with the image's alpha times its group's, and for additive
// sprites only.
constexpr float kFaintestLight = 0.06f;

// The result borrows the sprite's alpha plane and profile instead of copying them, so the sprite
// must stay in place while the Picture is in use. The profile goes along only when the layout is
// radial and the profile has samples; otherwise it is null.
SoftwareLight::Picture PictureOf(const AtlasSprite& sprite)
{
    const bool radial = sprite.layout.radial && !sprite.profile.Empty();
    return {sprite.alphaPlane.data(), sprite.width, sprite.height, sprite.plainColour,
            radial ? &sprite.profile : nullptr};
}

// Light SoftwareLight can draw instead of SDL.
bool CanDrawAsLight(const AtlasSprite& sprite, const SoftwareLight& light)
{
    return light.Available() && sprite.layout.additive && !sprite.alphaPlane.empty();
}

// Alpha comes separately because callers have already multiplied it by the group's alpha; c.a is
// ignored. Channels are clamped and rounded to the nearest byte, so 0.5 becomes 128.
SDL_Color ToSdl(engine::Color c, float alpha)
{
    auto byte = [](float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : m_renderer(renderer), m_atlas(atlas), m_text(text)
{
}

// Scales canvas units to pixels and turns the y axis over, as the world counts y upwards and the
// screen downwards. At scale 2 on a 1000 pixel high output, an object at world y 100 lands at 1000
// - 2 * 100 = 800.
engine::Affine2 Renderer::ToScreen(const engine::GameObject& object) const
{
    const engine::Affine2 world = object.Transform().LocalToWorld();
    const float s = m_fScale;
    return {s * world.a, -s * world.b, s * world.c, -s * world.d, s * world.tx, m_fHeight - s * world.ty};
}

void Renderer::Draw(const engine::World& world, int pixelHeight)
{
    // Scale and height come before everything else: CoveredByFirstPicture and DescribeRun both
    // call ToScreen, which would otherwise work with the previous frame's values.
    m_fScale = world.GetCanvasScale();
    m_fHeight = static_cast<float>(pixelHeight);
    m_nDraws = 0;
    m_light.Prepare(m_renderer);
    const bool covered = CoveredByFirstPicture(world, pixelHeight);
    m_nRunSkipped = 0;
    SDL_Surface* surface = m_light.Surface();
    if (surface && !world.Roots().empty()) {
        m_runDraws.clear();
        // Only the first root is described. The return value is not needed: when the walk stops
        // early, m_runDraws still holds the objects before the stop, and those are the run.
        DescribeRun(*world.Roots().front(), m_runDraws);
        const BackdropCache::Frame frame{
            surface,  surface->w, surface->h, surface->pitch, surface->format ? surface->format->format : 0u,
            m_fScale, m_fHeight,  !covered};
        // Queued drawing lands before the kept pixels are put back.
        SDL_RenderFlush(m_renderer);
        // The number of leading objects whose pixels are back on the surface; DrawTree passes over
        // that many. Whether the frame is cleared is part of the Frame, since it decides what lies
        // beneath the run.
        m_nRunSkipped = m_backdrop.Begin(frame, m_runDraws, *surface);
    } else {
        // Without a software surface or any root there is nothing to restore from or keep, so the
        // cache is emptied and m_nRunSkipped stays 0.
        m_backdrop.Clear();
    }
    // Clearing is left out in two cases: the first picture hides everything anyway, or kept pixels
    // were just put back, which a clear would wipe out.
    if (!covered && m_nRunSkipped == 0) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    m_triangles.ResetCount();
    m_copy.ResetCount();
    for (std::size_t i = 0; i < world.Roots().size(); ++i) {
        // Counting starts at 0 for the first root. For the others -1 switches off skipping,
        // counting and keeping in DrawTree, as the run describes the first root alone.
        m_nRunVisited = i == 0 ? 0 : -1;
        DrawTree(*world.Roots()[i]);
    }
    m_nRunVisited = -1;
    m_text.EndFrame();
    m_textureCopies.EndFrame();
    m_triangles.EndFrame();
}

// Tests the first root object itself, not its children. It has to be active, a Simple image with
// an opaque sprite, full colour and group alpha, and no turn; any doubt gives false, which merely
// costs a clear.
bool Renderer::CoveredByFirstPicture(const engine::World& world, int pixelHeight)
{
    // An opaque backdrop drawn first over the whole output makes clearing it a wasted pass.
    if (world.Roots().empty()) return false;
    const engine::GameObject& first = *world.Roots().front();
    const engine::Image* image = first.GetComponent<engine::Image>();
    if (!first.IsActiveSelf() || !image || !image->HasSprite() ||
        image->GetType() != engine::ImageType::Simple || image->GetColor().a < 1.0f ||
        engine::CanvasGroup::EffectiveAlpha(first) < 1.0f)
        return false;
    if (!m_atlas.Find(image->GetSprite()).layout.opaque) return false;
    const engine::Affine2 toScreen = ToScreen(first);
    if (std::fabs(toScreen.b) > 1e-4f || std::fabs(toScreen.c) > 1e-4f) return false;
    const engine::Vec2 min = first.Transform().GetRectMin();
    // Local top left and, below, bottom right. The y flip in ToScreen makes the local top edge the
    // smaller screen y, so a must reach the output's top left corner and b its bottom right.
    const engine::Vec2 a = toScreen.Apply({min.x, min.y + first.Transform().GetSize().y});
    const engine::Vec2 b = toScreen.Apply(min + engine::Vec2{first.Transform().GetSize().x, 0.0f});
    const float width = world.GetCanvasSize().x * world.GetCanvasScale();
    // Half a pixel of tolerance on each side absorbs rounding in the transforms. A mirrored
    // picture fails here, since its a and b change sides.
    return a.x <= 0.5f && a.y <= 0.5f && b.x >= width - 0.5f && b.y >= static_cast<float>(pixelHeight) - 0.5f;
}

// Lists the leading objects, parent first, until one cannot be described; false then travels up
// through the recursion so that no later sibling is added. With a root, a picture, a text and
// another picture, the list ends up holding the root and the first picture. An inactive object
// adds nothing but does not end the run.
bool Renderer::DescribeRun(const engine::GameObject& object, std::vector<BackdropCache::Draw>& draws)
{
    // The same walk as DrawTree's.
    if (!object.IsActiveSelf()) return true;
    if (object.GetComponent<engine::Text>()) return false;
    BackdropCache::Draw draw;
    draw.object = &object;
    if (const engine::Image* image = object.GetComponent<engine::Image>()) {
        // Pictures drawn as one rectangle; bands and fills read more than the image tells.
        if (!image->HasSprite() || image->GetType() != engine::ImageType::Simple) return false;
        const AtlasSprite& sprite = m_atlas.Find(image->GetSprite());
        // An annulus may be drawn with gaps and a radial sweep, neither of which is recorded in a
        // Draw, so a change in them would go unnoticed.
        if (sprite.layout.mesh == SpriteLayout::Mesh::Annulus) return false;
        draw.sprite = &sprite;
        // The texture is recorded by its serial as well as through the sprite, together with its
        // size, so the entry describes the picture's contents and not just its address.
        draw.texture = TextureSerial::Of(sprite.texture);
        draw.width = sprite.width;
        draw.height = sprite.height;
        const engine::Affine2 m = ToScreen(object);
        const float toScreen[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        std::copy(std::begin(toScreen), std::end(toScreen), draw.toScreen);
        const engine::Vec2 min = object.Transform().GetRectMin();
        const engine::Vec2 size = object.Transform().GetSize();
        const float rect[4] = {min.x, min.y, size.x, size.y};
        std::copy(std::begin(rect), std::end(rect), draw.rect);
        const engine::Color c = image->GetColor();
        const float colour[4] = {c.r, c.g, c.b, c.a};
        std::copy(std::begin(colour), std::end(colour), draw.colour);
        // The effective alpha takes in the groups above the object, so fading a parent changes
        // this entry even when the image's own colour stays the same.
        draw.groupAlpha = engine::CanvasGroup::EffectiveAlpha(object);
        draw.flags = image->GetPreserveAspect() ? 1 : 0;
    }
    // Objects without an image are entered too: DrawTree counts each active object it meets, and
    // leaving these out would shift every later index against m_nRunSkipped.
    draws.push_back(draw);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (!DescribeRun(*object.GetChild(i), draws)) return false;
    return true;
}

// Draws the object, then its children over it. Inactive objects return before the count below,
// just as DescribeRun leaves them out, which keeps both walks in step.
void Renderer::DrawTree(const engine::GameObject& object)
{
    if (!object.IsActiveSelf()) return;
    const engine::Image* image = object.GetComponent<engine::Image>();
    const engine::Text* text = object.GetComponent<engine::Text>();
    // The first root's leading objects that BackdropCache has put back are not drawn again; where
    // the pixels it keeps end, they are kept.
    bool skip = false;
    if (m_nRunVisited >= 0) {
        // With m_nRunSkipped at 3, objects 0, 1 and 2 are passed over and object 3 is the first to
        // be drawn. The count goes up either way, so afterwards it is the number of objects
        // visited so far.
        skip = m_nRunVisited < m_nRunSkipped;
        ++m_nRunVisited;
    }
    if (skip) {
        image = nullptr;
        text = nullptr;
    }
    if (image || text) {
        const float group = engine::CanvasGroup::EffectiveAlpha(object);
        if (image) DrawImage(*image, object, group);
        // DrawImage tests the combined alpha itself; for text the group's alpha is tested here
        // before any layout is handed over.
        if (text && group > kMinimumAlpha) {
            const engine::RectTransform& rect = object.Transform();
            const engine::Vec2 min = rect.GetRectMin();
            m_text.Draw(*text, ToScreen(object), min, min + rect.GetSize(), group);
        }
    }
    // This sits between the object and its children because the run is in parent-first order: at
    // this moment the surface holds the first m_nRunVisited objects and nothing later. The flush
    // brings SDL's queued drawing into the surface before it is kept.
    if (m_nRunVisited >= 0 && m_backdrop.KeepsAfter(m_nRunVisited)) {
        if (SDL_Surface* surface = m_light.Surface()) {
            SDL_RenderFlush(m_renderer);
            m_backdrop.Keep(*surface);
        }
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        DrawTree(*object.GetChild(i));
}

// Draws triangles of m_mesh, chosen by `indices`, into the software surface; a null clip means no
// clipping. On false the caller must draw the same triangles through SDL. Success is counted here,
// so callers return without counting again.
bool Renderer::DrawSoftwareTriangles(SDL_Texture* texture, const SDL_Rect* clip,
                                     const std::vector<int>& indices)
{
    SDL_Surface* surface = m_light.Surface();
    // Plain shapes have no texture and go through SDL.
    if (!surface || !texture) return false;
    const TextureCopies::Copy* copy = m_textureCopies.Find(m_renderer, texture);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!copy || SDL_GetTextureBlendMode(texture, &blend) != 0) return false;
    // What SDL has queued lies beneath.
    SDL_RenderFlush(m_renderer);
    const std::vector<SDL_Vertex>& vertices = m_mesh.Vertices();
    if (!m_triangles.Draw(*surface, clip, {copy->pixels, copy->width, copy->height, blend, copy->serial},
                          vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size())))
        return false;
    ++m_nDraws;
    return true;
}

// Sends the whole of m_mesh, in software if possible and otherwise as SDL geometry. A null texture
// is allowed and leaves the vertex colours alone to paint the shape.
void Renderer::Submit(SDL_Texture* texture)
{
    if (m_mesh.Empty()) return;
    if (DrawSoftwareTriangles(texture, nullptr, m_mesh.Indices())) return;
    if (texture) {
        // The tint travels in the vertices; the texture's own modulation must be neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_renderer, texture, m_mesh.Vertices().data(),
                       static_cast<int>(m_mesh.Vertices().size()), m_mesh.Indices().data(),
                       static_cast<int>(m_mesh.Indices().size()));
    ++m_nDraws;
}

// Draws only the part of m_mesh inside `clip`. The bounds are kept between calls, so whoever
// rebuilds the mesh must also empty m_triangleBounds, as DrawImage does; otherwise triangles would
// be chosen by the old mesh's positions.
void Renderer::SubmitWithin(SDL_Texture* texture, const SDL_Rect& clip)
{
    // The triangles' screen bounds, once per mesh (the tiles of one band share it).
    const std::vector<SDL_Vertex>& vertices = m_mesh.Vertices();
    const std::vector<int>& indices = m_mesh.Indices();
    if (m_triangleBounds.empty() && !indices.empty()) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            SDL_FRect bounds{};
            float right = 0.0f;
            float bottom = 0.0f;
            for (std::size_t k = 0; k < 3; ++k) {
                const SDL_FPoint p = vertices[static_cast<std::size_t>(indices[i + k])].position;
                if (k == 0 || p.x < bounds.x) bounds.x = p.x;
                if (k == 0 || p.y < bounds.y) bounds.y = p.y;
                if (k == 0 || p.x > right) right = p.x;
                if (k == 0 || p.y > bottom) bottom = p.y;
            }
            // Right and bottom were gathered as edges; SDL_FRect wants them as sizes.
            bounds.w = right - bounds.x;
            bounds.h = bottom - bounds.y;
            m_triangleBounds.push_back(bounds);
        }
    }
    // SDL draws nothing of a triangle outside the clip rectangle, so leaving those out changes no
    // pixel; it spares SDL setting up every triangle of the band again for every tile. Two pixels
    // of slack cover SDL's rounding of the corners.
    constexpr float kSlack = 2.0f;
    const auto left = static_cast<float>(clip.x) - kSlack;
    const auto top = static_cast<float>(clip.y) - kSlack;
    const auto right = static_cast<float>(clip.x + clip.w) + kSlack;
    const auto bottom = static_cast<float>(clip.y + clip.h) + kSlack;
    m_clippedIndices.clear();
    for (std::size_t t = 0; t < m_triangleBounds.size(); ++t) {
        const SDL_FRect& b = m_triangleBounds[t];
        // Drops triangles wholly to one side of the widened clip. For a clip from x 64 to 96 the
        // limits are 62 and 98: a triangle ending at 61 is left out, one ending at 63 is kept.
        if (b.x > right || b.y > bottom || b.x + b.w < left || b.y + b.h < top) continue;
        // Bounds were stored one per triangle in index order, so triangle t owns the indices 3t to
        // 3t + 2.
        m_clippedIndices.insert(m_clippedIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                                indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    }
    if (m_clippedIndices.empty()) return;
    if (DrawSoftwareTriangles(texture, &clip, m_clippedIndices)) return;
    // The tint travels in the vertices; the texture's own modulation must be neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderSetClipRect(m_renderer, &clip);
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       m_clippedIndices.data(), static_cast<int>(m_clippedIndices.size()));
    // The clip rectangle is renderer state and must be lifted again, or whatever is drawn next
    // would be cut to this tile.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    ++m_nDraws;
}

// Draws a full, round band with gaps tile by tile: tiles away from the gaps are cheap unturned
// copies, and only those a gap may touch use the triangles. m_mesh must already hold the band with
// its gaps, since SubmitWithin cuts its pieces from it.
void Renderer::DrawGappedBand(const AtlasSprite& sprite, const std::vector<engine::BandGap>& gaps,
                              const engine::Affine2& toScreen, engine::Vec2 centre, float outerRadius,
                              SDL_Color tint)
{
    const float scale = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
    const engine::Vec2 screenCentre = toScreen.Apply(centre);
    // Goes back from the band's outer radius to half the picture's width. With a layout radius of
    // 0.8, a half-width of 100 units arrives as 80; 80 / 0.8 is 100 again, or 200 pixels at scale
    // 2.
    const float halfPixels = scale * outerRadius / std::max(sprite.layout.outerRadius, 1e-3f);
    // Each gap as a direction on the screen and a half-width with room for its fade.
    const float fade = kCutFeatherPixels / std::max(scale * outerRadius, 1.0f) * engine::kRadToDeg;
    m_screenGaps.clear();
    for (const engine::BandGap& gap : gaps) {
        const float rad = gap.centreDegrees * engine::kDegToRad;
        // The direction goes through the map so that the object's turn and the y flip are
        // included; the tile corners below are measured in the same screen angles. For a 20 degree
        // gap at a 200 pixel radius, the reach is 10 for half the gap, about 0.43 for the fade and
        // 1 to spare: 11.43 degrees.
        const engine::Vec2 v = toScreen.ApplyVector({std::cos(rad), std::sin(rad)});
        m_screenGaps.push_back(
            {std::atan2(v.y, v.x) * engine::kRadToDeg, 0.5f * gap.widthDegrees + fade + 1.0f});
    }
    QuadBlitter::SetTint(sprite.texture, tint);
    for (const QuadBlitter::Tile& tile : sprite.tiles) {
        const SDL_FRect dst = QuadBlitter::TileRect(screenCentre, halfPixels, tile, sprite.width);
        if (dst.w <= 0.0f || dst.h <= 0.0f) continue;
        // The tile's angular extent seen from the centre (it never holds the centre: the band's
        // middle has no tiles).
        const engine::Vec2 corners[4] = {
            {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}};
        // Angles are taken relative to the first corner, because raw ones jump at 180 degrees.
        // Corners at 175 and -175 differ by -350, which the remainder turns into the true 10.
        const float base =
            std::atan2(corners[0].y - screenCentre.y, corners[0].x - screenCentre.x) * engine::kRadToDeg;
        float low = 0.0f;
        float high = 0.0f;
        for (const engine::Vec2& corner : corners) {
            float a =
                std::atan2(corner.y - screenCentre.y, corner.x - screenCentre.x) * engine::kRadToDeg - base;
            a = std::remainder(a, 360.0f);
            low = std::min(low, a);
            high = std::max(high, a);
        }
        // A span this wide cannot be trusted as a range of angles, so the tile takes the exact
        // triangle route.
        bool touched = high - low >= 180.0f;
        for (const ScreenGap& gap : m_screenGaps) {
            const float offset = std::remainder(gap.direction - base, 360.0f);
            // The two ranges of angles overlap. For a tile spanning 0 to 10, a gap at offset 15
            // with reach 6 begins at 9 and so touches it.
            if (offset + gap.reach >= low && offset - gap.reach <= high) touched = true;
        }
        if (!touched) {
            DrawTile(sprite, tile, dst, tint);
            continue;
        }
        // A tile a gap passes through: the turned band with its gap, clipped to the tile.
        const SDL_Rect clip{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                            static_cast<int>(dst.h)};
        SubmitWithin(sprite.texture, clip);
        // SDL's route in SubmitWithin leaves the texture's modulation neutral, while DrawTile
        // relies on it for the tint of the next plain tile.
        QuadBlitter::SetTint(sprite.texture, tint);
    }
    // The copied tiles count as one draw together, as DrawTile counts nothing; SubmitWithin has
    // counted its own.
    ++m_nDraws;
}

// Copies one tile, in software when it lands on whole pixels at its own size with ordinary
// blending, else through SDL. The caller must have set the tint on the texture: BlitTile takes
// none, and only the software copy receives it as an argument.
void Renderer::DrawTile(const AtlasSprite& sprite, const QuadBlitter::Tile& tile, const SDL_FRect& dst,
                        SDL_Color tint)
{
    const SDL_Rect src = QuadBlitter::TileSource(tile, sprite.width, sprite.height);
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_Surface* surface = m_light.Surface();
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // SoftwareCopy stands in for SDL's blit, which SDL takes for a copy to whole pixels of the
    // same size.
    if (surface && sprite.texture && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) &&
        dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h) &&
        SDL_GetTextureBlendMode(sprite.texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND) {
        if (const TextureCopies::Copy* copy = m_textureCopies.Find(m_renderer, sprite.texture)) {
            // What SDL has queued lies beneath.
            SDL_RenderFlush(m_renderer);
            const SoftwareCopy::Texture texture{copy->pixels, copy->width, copy->height,
                                                copy->rowSpans.data(), copy->spans.data()};
            if (m_copy.Blend(*surface, texture, src, static_cast<int>(dst.x), static_cast<int>(dst.y), tint))
                return;
        }
    }
    QuadBlitter::BlitTile(m_renderer, sprite.texture, sprite.width, sprite.height, tile, dst);
}

// Hands the band to SoftwareLight as columns and rows instead of separate tiles. False means
// nothing was counted and the caller should go on with its ordinary tiles.
bool Renderer::DrawLightTiles(const AtlasSprite& sprite, engine::Vec2 screenCentre, float halfPixels,
                              SDL_Color tint)
{
    if (!CanDrawAsLight(sprite, m_light) || halfPixels <= 0.0f) return false;
    // The columns and rows of tiles where QuadBlitter::BlitTiles would put them.
    auto bands = [&](const std::vector<QuadBlitter::Tile>& tiles, bool columns,
                     std::vector<SoftwareLight::Band>& out) {
        out.clear();
        for (const QuadBlitter::Tile& tile : tiles) {
            const SDL_FRect dst = QuadBlitter::TileRect(screenCentre, halfPixels, tile, sprite.width);
            const SDL_Rect src = QuadBlitter::TileSource(tile, sprite.width, sprite.height);
            // Each band pairs a screen range with its texture range. A tile 32 pixels wide at x
            // 100 that shows texture columns from 64 gives {100, 132, 64, 96}.
            out.push_back(columns
                              ? SoftwareLight::Band{static_cast<int>(dst.x), static_cast<int>(dst.x + dst.w),
                                                    src.x, src.x + src.w}
                              : SoftwareLight::Band{static_cast<int>(dst.y), static_cast<int>(dst.y + dst.h),
                                                    src.y, src.y + src.h});
        }
    };
    bands(sprite.tileColumns, true, m_lightColumns);
    bands(sprite.tileRows, false, m_lightRows);
    if (!m_light.Add(PictureOf(sprite), m_lightColumns, m_lightRows, tint)) return false;
    ++m_nDraws;
    return true;
}

// The single-rectangle form of DrawLightTiles: one column and one row cover the whole copy.
bool Renderer::DrawLightCopy(const AtlasSprite& sprite, const SDL_Rect& src, const SDL_FRect& dst,
                             SDL_Color tint)
{
    if (!CanDrawAsLight(sprite, m_light)) return false;
    // SDL cuts a copy's corner and size down to whole pixels.
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    // Corner and size are cut separately and then added: x 10.7 with width 20.4 gives 10 to 30,
    // not the 31 that cutting their sum would give.
    m_lightColumns.assign(1, {x, x + static_cast<int>(dst.w), src.x, src.x + src.w});
    m_lightRows.assign(1, {y, y + static_cast<int>(dst.h), src.y, src.y + src.h});
    if (!m_light.Add(PictureOf(sprite), m_lightColumns, m_lightRows, tint)) return false;
    ++m_nDraws;
    return true;
}

// Chooses the route for one image: plain rectangle, annulus, radial fill, or a rectangle that may
// be partly filled. Each route ends in a return, and the order matters, because an annulus handles
// its own radial fill before the general one is reached.
void Renderer::DrawImage(const engine::Image& image, const engine::GameObject& object, float groupAlpha)
{
    const engine::Color color = image.GetColor();
    const float alpha = color.a * groupAlpha;
    if (alpha < kMinimumAlpha) return;

    const engine::RectTransform& rect = object.Transform();
    const engine::Vec2 size = rect.GetSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    engine::Vec2 min = rect.GetRectMin();
    engine::Vec2 max = min + size;
    const engine::Affine2 toScreen = ToScreen(object);
    const SDL_Color tint = ToSdl(color, alpha);
    // Mesh and triangle bounds are emptied together, since SubmitWithin takes existing bounds as
    // belonging to the current mesh.
    m_mesh.Clear();
    m_triangleBounds.clear();

    // No sprite: the plain shape in the image's colour.
    if (!image.HasSprite() && image.GetShape() == engine::ImageShape::Rectangle) {
        // An upright, unmirrored rectangle can be a plain fill; a turned or unevenly scaled one
        // becomes a quad without texture.
        if (QuadBlitter::IsSimilarity(toScreen) && std::fabs(toScreen.b) < 1e-4f && toScreen.a > 0.0f) {
            const engine::Vec2 a = toScreen.Apply({min.x, max.y});
            const engine::Vec2 b = toScreen.Apply({max.x, min.y});
            const SDL_FRect box{a.x, a.y, b.x - a.x, b.y - a.y};
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRectF(m_renderer, &box);
            ++m_nDraws;
            return;
        }
        m_mesh.AddQuad(toScreen, min, max, {0.0f, 0.0f}, {1.0f, 1.0f}, tint);
        Submit(nullptr);
        return;
    }
    static const std::string kEllipse = SpriteAtlas::c_strEllipse;
    // What remains without a sprite is not a rectangle, so it is drawn with the atlas's ellipse
    // picture.
    const AtlasSprite& sprite = m_atlas.Find(image.HasSprite() ? image.GetSprite() : kEllipse);
    if (!sprite.texture) return;
    // Light that adds this little is not seen; a fading ripple is at its largest then, so this
    // spares the most expensive draws.
    if (sprite.layout.additive && alpha < kFaintestLight) return;
    const SpriteLayout& layout = sprite.layout;

    if (image.GetPreserveAspect() && sprite.width > 0 && sprite.height > 0) {
        // The proportions of the picture without its spill. A 300 x 200 picture with extents 1.5
        // and 1 counts as 200 x 200, aspect 1; in a 200 x 100 rectangle the halves 100 and 50 then
        // become 50 and 50. One side is only ever shortened, so the result stays inside the
        // rectangle.
        const float aspect = static_cast<float>(sprite.width) * layout.extent.y /
                             (static_cast<float>(sprite.height) * layout.extent.x);
        const engine::Vec2 centre = (min + max) * 0.5f;
        engine::Vec2 half = size * 0.5f;
        if (half.x / half.y > aspect)
            half.x = half.y * aspect;
        else
            half.y = half.x / aspect;
        min = centre - half;
        max = centre + half;
    }
    const engine::Vec2 centre = (min + max) * 0.5f;
    // The extent widens the rectangle about its centre to make room for what the picture paints
    // beyond it: a half-width of 50 with extent 1.2 is drawn 60 wide each way.
    const engine::Vec2 drawnHalf = ((max - min) * 0.5f).Scaled(layout.extent);
    const engine::Vec2 drawnMin = centre - drawnHalf;
    const engine::Vec2 drawnMax = centre + drawnHalf;
    const bool filled = image.GetType() == engine::ImageType::Filled;

    if (layout.mesh == SpriteLayout::Mesh::Annulus) {
        // The whole ring unless the fill is Radial360; other fill methods have no effect on an
        // annulus.
        float start = 0.0f;
        float sweep = 360.0f;
        if (filled && image.GetFillMethod() == engine::FillMethod::Radial360) {
            start = image.GetRadialStartDegrees();
            sweep = image.GetRadialSweepDegrees();
        }
        // The gaps the board cut into the picture, in its own frame.
        const std::vector<engine::BandGap>& gaps = image.GetGaps();
        // A whole band without gaps looks the same at any turn: blit its tiles unturned.
        if (gaps.empty() && std::fabs(sweep) >= 360.0f && QuadBlitter::IsSimilarity(toScreen) &&
            std::fabs(drawnHalf.x - drawnHalf.y) <= 1e-3f * drawnHalf.x) {
            const float scale = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
            if (layout.additive && DrawLightTiles(sprite, toScreen.Apply(centre), scale * drawnHalf.x, tint))
                return;
            const float halfPixels = scale * drawnHalf.x;
            QuadBlitter::SetTint(sprite.texture, tint);
            for (const QuadBlitter::Tile& tile : sprite.tiles)
                DrawTile(sprite, tile,
                         QuadBlitter::TileRect(toScreen.Apply(centre), halfPixels, tile, sprite.width), tint);
            ++m_nDraws;
            return;
        }
        AngleSpans::Visible(start, sweep, gaps, m_spans);
        // Built before DrawGappedBand is called, which clips this mesh to the tiles that a gap
        // touches.
        m_mesh.AddAnnulus(toScreen, centre, drawnHalf, layout.innerRadius, layout.outerRadius, m_spans,
                          kCutFeatherPixels, tint);
        // A full round band only gets this far when it has gaps, as the case without them has
        // returned above. Partial or stretched bands are submitted whole.
        if (std::fabs(sweep) >= 360.0f && QuadBlitter::IsSimilarity(toScreen) &&
            std::fabs(drawnHalf.x - drawnHalf.y) <= 1e-3f * drawnHalf.x) {
            DrawGappedBand(sprite, gaps, toScreen, centre, drawnHalf.x * layout.outerRadius, tint);
            return;
        }
        Submit(sprite.texture);
        return;
    }

    if (filled && image.GetFillMethod() == engine::FillMethod::Radial360) {
        m_mesh.AddRadial(toScreen, drawnMin, drawnMax, image.GetRadialStartDegrees(),
                         image.GetRadialSweepDegrees(), tint);
        Submit(sprite.texture);
        return;
    }

    engine::Vec2 partMin = drawnMin;
    engine::Vec2 partMax = drawnMax;
    if (filled) {
        // The fill's part of the rectangle; an edge at the rectangle's border takes in the spill.
        engine::Vec2 fMin;
        engine::Vec2 fMax;
        image.GetFillRect(fMin, fMax);
        const engine::Vec2 rectSize = max - min;
        // Only an edge inside the rectangle is moved. For a rectangle from 0 to 200 with 10 of
        // spill, a fill of the left quarter runs from -10 to 50.
        if (fMin.x > 0.0f) partMin.x = min.x + fMin.x * rectSize.x;
        if (fMax.x < 1.0f) partMax.x = min.x + fMax.x * rectSize.x;
        if (fMin.y > 0.0f) partMin.y = min.y + fMin.y * rectSize.y;
        if (fMax.y < 1.0f) partMax.y = min.y + fMax.y * rectSize.y;
        if (partMax.x <= partMin.x || partMax.y <= partMin.y) return;
    }
    const engine::Vec2 drawnSize = drawnMax - drawnMin;
    // Measured over the drawn rectangle, spill included, so a cut fill shows its share of the
    // picture unsqueezed: -10 to 50 out of 220 ends at u = 60 / 220, about 0.27. The v values
    // count from the top, hence the subtraction from drawnMax.y.
    const engine::Vec2 uvMin{(partMin.x - drawnMin.x) / drawnSize.x, (drawnMax.y - partMax.y) / drawnSize.y};
    const engine::Vec2 uvMax{(partMax.x - drawnMin.x) / drawnSize.x, (drawnMax.y - partMin.y) / drawnSize.y};
    if (CanDrawAsLight(sprite, m_light)) {
        SDL_Rect src;
        SDL_FRect dst;
        // An empty destination ends the draw, as there is nothing to light. When the axes are not
        // kept, or the light declines, the ordinary routes below take over.
        if (QuadBlitter::CopyRects(sprite.width, sprite.height, toScreen, partMin, partMax, uvMin, uvMax, src,
                                   dst) &&
            (dst.w <= 0.0f || dst.h <= 0.0f || DrawLightCopy(sprite, src, dst, tint)))
            return;
    }
    if (QuadBlitter::Blit(m_renderer, sprite.texture, sprite.width, sprite.height, toScreen, partMin, partMax,
                          uvMin, uvMax, tint)) {
        ++m_nDraws;
        return;
    }
    // Placements that Blit refuses, such as turned ones, are drawn as two textured triangles.
    m_mesh.AddQuad(toScreen, partMin, partMax, uvMin, uvMax, tint);
    Submit(sprite.texture);
}
