#include "Renderer.h"

#include <algorithm>
#include <cmath>

#include "QuadBlitter.h"
#include "SpriteAtlas.h"
#include "TextRenderer.h"
#include "board/GameRingCut.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/BoardTemplates.h"

namespace {

// Cut edges fade over this many screen pixels.
constexpr float kCutFeatherPixels = 1.5f;
constexpr float kMinimumAlpha = 0.5f / 255.0f;
constexpr float kFaintestLight = 0.06f;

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

engine::Affine2 Renderer::ToScreen(const engine::GameObject& object) const
{
    const engine::Affine2 world = object.Transform().LocalToWorld();
    const float s = m_fScale;
    return {s * world.a, -s * world.b, s * world.c, -s * world.d, s * world.tx, m_fHeight - s * world.ty};
}

void Renderer::Draw(const engine::World& world, int pixelHeight)
{
    m_fScale = world.GetCanvasScale();
    m_fHeight = static_cast<float>(pixelHeight);
    m_nDraws = 0;
    if (!CoveredByFirstPicture(world, pixelHeight)) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    for (const auto& root : world.Roots())
        DrawTree(*root);
    m_text.EndFrame();
}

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
    const engine::Vec2 a = toScreen.Apply({min.x, min.y + first.Transform().GetSize().y});
    const engine::Vec2 b = toScreen.Apply(min + engine::Vec2{first.Transform().GetSize().x, 0.0f});
    const float width = world.GetCanvasSize().x * world.GetCanvasScale();
    return a.x <= 0.5f && a.y <= 0.5f && b.x >= width - 0.5f && b.y >= static_cast<float>(pixelHeight) - 0.5f;
}

void Renderer::DrawTree(const engine::GameObject& object)
{
    if (!object.IsActiveSelf()) return;
    const engine::Image* image = object.GetComponent<engine::Image>();
    const engine::Text* text = object.GetComponent<engine::Text>();
    if (image || text) {
        const float group = engine::CanvasGroup::EffectiveAlpha(object);
        if (image) DrawImage(*image, object, group);
        if (text && group > kMinimumAlpha) {
            const engine::RectTransform& rect = object.Transform();
            const engine::Vec2 min = rect.GetRectMin();
            m_text.Draw(*text, ToScreen(object), min, min + rect.GetSize(), group);
        }
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        DrawTree(*object.GetChild(i));
}

void Renderer::Submit(SDL_Texture* texture)
{
    if (m_mesh.Empty()) return;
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

void Renderer::CollectCutGaps(const engine::GameObject& picture, const engine::Affine2& pictureToWorld)
{
    m_gaps.clear();
    const float pictureRotation = pictureToWorld.RotationDegrees();
    for (const engine::GameObject* parent = picture.GetParent(); parent; parent = parent->GetParent()) {
        if (!parent->GetComponent<GameRingCut>()) break;
        // A cut's gap is centred on its up direction (local +y).
        const float cutRotation = parent->Transform().LocalToWorld().RotationDegrees();
        m_gaps.push_back(cutRotation + 90.0f - pictureRotation);
    }
}

void Renderer::DrawGappedBand(const AtlasSprite& sprite, const engine::Affine2& toScreen, engine::Vec2 centre,
                              float outerRadius, SDL_Color tint)
{
    const float scale = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
    const engine::Vec2 screenCentre = toScreen.Apply(centre);
    const float halfPixels = scale * outerRadius / std::max(sprite.layout.outerRadius, 1e-3f);
    // Each gap as a direction on the screen and a half-width with room for its fade.
    const float reach = 0.5f * c_fCutGapDegrees +
                        kCutFeatherPixels / std::max(scale * outerRadius, 1.0f) * engine::kRadToDeg + 1.0f;
    m_screenGaps.clear();
    for (float local : m_gaps) {
        const float rad = local * engine::kDegToRad;
        const engine::Vec2 v = toScreen.ApplyVector({std::cos(rad), std::sin(rad)});
        m_screenGaps.push_back(std::atan2(v.y, v.x) * engine::kRadToDeg);
    }
    QuadBlitter::SetTint(sprite.texture, tint);
    for (const QuadBlitter::Tile& tile : sprite.tiles) {
        const SDL_FRect dst = QuadBlitter::TileRect(screenCentre, halfPixels, tile, sprite.width);
        if (dst.w <= 0.0f || dst.h <= 0.0f) continue;
        // The tile's angular extent seen from the centre (it never holds the centre: the band's
        // middle has no tiles).
        const engine::Vec2 corners[4] = {
            {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}};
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
        bool touched = high - low >= 180.0f;
        for (float gap : m_screenGaps) {
            const float offset = std::remainder(gap - base, 360.0f);
            if (offset + reach >= low && offset - reach <= high) touched = true;
        }
        if (!touched) {
            QuadBlitter::BlitTile(m_renderer, sprite.texture, sprite.width, sprite.height, tile, dst);
            continue;
        }
        // A tile a gap passes through: the turned band with its gap, clipped to the tile.
        const SDL_Rect clip{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                            static_cast<int>(dst.h)};
        SDL_RenderSetClipRect(m_renderer, &clip);
        Submit(sprite.texture);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        QuadBlitter::SetTint(sprite.texture, tint);
    }
    ++m_nDraws;
}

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
    m_mesh.Clear();

    // No sprite: the plain shape in the image's colour.
    if (!image.HasSprite() && image.GetShape() == engine::ImageShape::Rectangle) {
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
    static const std::string kEllipse = "shape/ellipse";
    const AtlasSprite& sprite = m_atlas.Find(image.HasSprite() ? image.GetSprite() : kEllipse);
    if (!sprite.texture) return;
    // Light that adds this little is not seen; a fading ripple is at its largest then, so this
    // spares the most expensive draws.
    if (sprite.layout.additive && alpha < kFaintestLight) return;
    const SpriteLayout& layout = sprite.layout;

    if (image.GetPreserveAspect() && sprite.width > 0 && sprite.height > 0) {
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
    const engine::Vec2 drawnHalf = ((max - min) * 0.5f).Scaled(layout.extent);
    const engine::Vec2 drawnMin = centre - drawnHalf;
    const engine::Vec2 drawnMax = centre + drawnHalf;
    const bool filled = image.GetType() == engine::ImageType::Filled;

    if (layout.mesh == SpriteLayout::Mesh::Annulus) {
        float start = 0.0f;
        float sweep = 360.0f;
        if (filled && image.GetFillMethod() == engine::FillMethod::Radial360) {
            start = image.GetRadialStartDegrees();
            sweep = image.GetRadialSweepDegrees();
        }
        CollectCutGaps(object, object.Transform().LocalToWorld());
        // A whole band without gaps looks the same at any turn: blit its tiles unturned.
        if (m_gaps.empty() && std::fabs(sweep) >= 360.0f && QuadBlitter::IsSimilarity(toScreen) &&
            std::fabs(drawnHalf.x - drawnHalf.y) <= 1e-3f * drawnHalf.x) {
            const float scale = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
            QuadBlitter::BlitTiles(m_renderer, sprite.texture, sprite.width, sprite.height,
                                   toScreen.Apply(centre), scale * drawnHalf.x, sprite.tiles, tint);
            ++m_nDraws;
            return;
        }
        AngleSpans::Visible(start, sweep, m_gaps, m_gaps.empty() ? 0.0f : c_fCutGapDegrees, m_spans);
        m_mesh.AddAnnulus(toScreen, centre, drawnHalf, layout.innerRadius, layout.outerRadius, m_spans,
                          kCutFeatherPixels, tint);
        if (std::fabs(sweep) >= 360.0f && QuadBlitter::IsSimilarity(toScreen) &&
            std::fabs(drawnHalf.x - drawnHalf.y) <= 1e-3f * drawnHalf.x) {
            DrawGappedBand(sprite, toScreen, centre, drawnHalf.x * layout.outerRadius, tint);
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
        if (fMin.x > 0.0f) partMin.x = min.x + fMin.x * rectSize.x;
        if (fMax.x < 1.0f) partMax.x = min.x + fMax.x * rectSize.x;
        if (fMin.y > 0.0f) partMin.y = min.y + fMin.y * rectSize.y;
        if (fMax.y < 1.0f) partMax.y = min.y + fMax.y * rectSize.y;
        if (partMax.x <= partMin.x || partMax.y <= partMin.y) return;
    }
    const engine::Vec2 drawnSize = drawnMax - drawnMin;
    const engine::Vec2 uvMin{(partMin.x - drawnMin.x) / drawnSize.x, (drawnMax.y - partMax.y) / drawnSize.y};
    const engine::Vec2 uvMax{(partMax.x - drawnMin.x) / drawnSize.x, (drawnMax.y - partMin.y) / drawnSize.y};
    if (QuadBlitter::Blit(m_renderer, sprite.texture, sprite.width, sprite.height, toScreen, partMin, partMax,
                          uvMin, uvMax, tint)) {
        ++m_nDraws;
        return;
    }
    m_mesh.AddQuad(toScreen, partMin, partMax, uvMin, uvMax, tint);
    Submit(sprite.texture);
}
