#include "SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "PixelImage.h"
#include "SpriteArt.h"
#include "engine/Log.h"

namespace {

// Rows of one picture to paint: a unit of work for the painter threads.
struct PaintJob {
    const SpriteRecipe* recipe;
    PixelImage* image;
    int rowBegin;
    int rowEnd;
};

void Paint(const PaintJob& job)
{
    const SpriteRecipe& recipe = *job.recipe;
    PixelImage& image = *job.image;
    const engine::Vec2 drawn = recipe.rectUnits.Scaled(recipe.layout.extent);
    const float w = static_cast<float>(image.Width());
    const float h = static_cast<float>(image.Height());
    const float unitsPerPixel = std::max(drawn.x / w, drawn.y / h);
    for (int y = job.rowBegin; y < job.rowEnd; ++y) {
        const float py = (0.5f - (static_cast<float>(y) + 0.5f) / h) * drawn.y;
        for (int x = 0; x < image.Width(); ++x) {
            const float px = ((static_cast<float>(x) + 0.5f) / w - 0.5f) * drawn.x;
            image.Set(x, y, recipe.shader({px, py}, unitsPerPixel));
        }
    }
}

// Runs every job on a few threads; returns when all are done.
void PaintAll(const std::vector<PaintJob>& jobs)
{
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min<unsigned>(hardware, 8u);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            Paint(jobs[i]);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

// Tiles across an annulus sprite: enough that a thin band skips most of its square.
constexpr int kAnnulusTiles = 16;

// The distinct columns and rows of a sprite's tiles, in order.
void CollectTileBands(AtlasSprite& sprite)
{
    auto add = [](std::vector<QuadBlitter::Tile>& bands, float from, float to, bool column) {
        for (const QuadBlitter::Tile& band : bands)
            if ((column ? band.x0 : band.y0) == from) return;
        bands.push_back(column ? QuadBlitter::Tile{from, 0.0f, to, 1.0f}
                               : QuadBlitter::Tile{0.0f, from, 1.0f, to});
    };
    for (const QuadBlitter::Tile& tile : sprite.tiles) {
        add(sprite.tileColumns, tile.x0, tile.x1, true);
        add(sprite.tileRows, tile.y0, tile.y1, false);
    }
    std::sort(sprite.tileColumns.begin(), sprite.tileColumns.end(),
              [](const QuadBlitter::Tile& a, const QuadBlitter::Tile& b) { return a.x0 < b.x0; });
    std::sort(sprite.tileRows.begin(), sprite.tileRows.end(),
              [](const QuadBlitter::Tile& a, const QuadBlitter::Tile& b) { return a.y0 < b.y0; });
}

// Light of one colour keeps its alpha (and a radial one its profile) for SoftwareLight.
void KeepPlainLight(const PixelImage& image, AtlasSprite& sprite)
{
    const std::uint8_t* pixels = image.Data();
    const std::size_t count =
        static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    if (count == 0) return;
    for (std::size_t i = 1; i < count; ++i)
        if (pixels[i * 4] != pixels[0] || pixels[i * 4 + 1] != pixels[1] || pixels[i * 4 + 2] != pixels[2])
            return;
    sprite.alphaPlane.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sprite.alphaPlane[i] = pixels[i * 4 + 3];
    // Drawn in tiles, the light must lie inside them: SDL leaves the rest undrawn.
    if (!sprite.tiles.empty()) {
        std::vector<bool> covered(count, false);
        for (const QuadBlitter::Tile& tile : sprite.tiles) {
            const SDL_Rect r = QuadBlitter::TileSource(tile, image.Width(), image.Height());
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, image.Height()); ++y)
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, image.Width()); ++x)
                    covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) +
                            static_cast<std::size_t>(x)] = true;
        }
        for (std::size_t i = 0; i < count; ++i)
            if (!covered[i] && sprite.alphaPlane[i] != 0) {
                sprite.alphaPlane.clear();
                return;
            }
    }
    sprite.plainColour = {pixels[0], pixels[1], pixels[2], 255};
    if (sprite.layout.radial && image.Width() == image.Height())
        sprite.profile = RadialProfile::FromImage(image);
}

int PixelSize(float units, float pixelsPerUnit, int maxPixels)
{
    const int pixels = static_cast<int>(std::lround(units * pixelsPerUnit));
    return std::clamp(pixels, 2, std::max(2, maxPixels));
}

} // namespace

SpriteAtlas::~SpriteAtlas()
{
    DestroyTextures();
}

void SpriteAtlas::DestroyTextures()
{
    for (auto& [name, sprite] : m_sprites)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    m_sprites.clear();
    m_resolved.clear();
}

bool SpriteAtlas::Build(engine::Vec2 canvasSize, float pixelsPerUnit)
{
    DestroyTextures();
    m_fPixelsPerUnit = std::clamp(pixelsPerUnit, 0.05f, 8.0f);
    m_canvasSize = canvasSize;

    const std::vector<SpriteRecipe> recipes = SpriteArt::Recipes(canvasSize);
    std::vector<PixelImage> images;
    images.reserve(recipes.size());
    std::vector<PaintJob> jobs;
    constexpr int kPixelsPerJob = 1 << 15;
    for (const SpriteRecipe& recipe : recipes) {
        const engine::Vec2 drawn = recipe.rectUnits.Scaled(recipe.layout.extent);
        const float density = m_fPixelsPerUnit * recipe.oversample;
        images.emplace_back(PixelSize(drawn.x, density, recipe.maxPixels),
                            PixelSize(drawn.y, density, recipe.maxPixels));
        PixelImage& image = images.back();
        const int rowsPerJob = std::max(1, kPixelsPerJob / image.Width());
        for (int row = 0; row < image.Height(); row += rowsPerJob)
            jobs.push_back({&recipe, &image, row, std::min(image.Height(), row + rowsPerJob)});
    }
    PaintAll(jobs);

    bool ok = true;
    const bool screenIs32Bit =
        SDL_BYTESPERPIXEL(m_nScreenFormat) == 4 && !SDL_ISPIXELFORMAT_FOURCC(m_nScreenFormat);
    std::vector<std::uint8_t> converted;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const PixelImage& image = images[i];
        const Uint32 format = recipes[i].layout.opaque && screenIs32Bit
                                  ? m_nScreenFormat
                                  : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        converted.resize(static_cast<std::size_t>(image.Pitch()) * static_cast<std::size_t>(image.Height()));
        const bool convertedOk =
            SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(),
                              image.Pitch(), format, converted.data(), image.Pitch()) == 0;
        SDL_Texture* texture = convertedOk ? SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC,
                                                               image.Width(), image.Height())
                                           : nullptr;
        if (!texture || SDL_UpdateTexture(texture, nullptr, converted.data(), image.Pitch()) != 0) {
            engine::Log::Error("SpriteAtlas: cannot make the texture of '{}' ({}x{}): {}", recipes[i].name,
                               image.Width(), image.Height(), SDL_GetError());
            if (texture) SDL_DestroyTexture(texture);
            ok = false;
            continue;
        }
        const SpriteLayout& layout = recipes[i].layout;
        SDL_SetTextureBlendMode(texture, layout.opaque     ? SDL_BLENDMODE_NONE
                                         : layout.additive ? SDL_BLENDMODE_ADD
                                                           : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        AtlasSprite sprite{texture, image.Width(), image.Height(), layout, {}, {}, {}, {}, {0, 0, 0, 0}, {}};
        if (layout.mesh == SpriteLayout::Mesh::Annulus) {
            sprite.tiles = QuadBlitter::AnnulusTiles(layout.innerRadius, layout.outerRadius, kAnnulusTiles);
            CollectTileBands(sprite);
        }
        if (layout.additive) KeepPlainLight(image, sprite);
        m_sprites[recipes[i].name] = std::move(sprite);
    }
    return ok;
}

bool SpriteAtlas::Has(const std::string& name) const
{
    if (m_sprites.count(name) != 0) return true;
    for (const SpriteArt::Alias& alias : SpriteArt::Aliases())
        if (name.rfind(alias.prefix, 0) == 0 && m_sprites.count(alias.target) != 0) return true;
    return false;
}

const AtlasSprite& SpriteAtlas::Find(const std::string& name)
{
    if (auto known = m_resolved.find(name); known != m_resolved.end()) return *known->second;

    const AtlasSprite* sprite = nullptr;
    if (auto exact = m_sprites.find(name); exact != m_sprites.end()) sprite = &exact->second;
    for (const SpriteArt::Alias& alias : SpriteArt::Aliases()) {
        if (sprite) break;
        if (name.rfind(alias.prefix, 0) != 0) continue;
        if (auto target = m_sprites.find(alias.target); target != m_sprites.end()) sprite = &target->second;
    }
    if (!sprite) {
        if (m_reported.insert(name).second)
            engine::Log::Warning("SpriteAtlas: no picture named '{}'; drawing the placeholder", name);
        auto placeholder = m_sprites.find(SpriteArt::kPlaceholder);
        sprite = placeholder != m_sprites.end() ? &placeholder->second : &m_missing;
    }
    m_resolved.emplace(name, sprite);
    return *sprite;
}

std::size_t SpriteAtlas::TextureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [name, sprite] : m_sprites)
        bytes += static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4u;
    return bytes;
}
