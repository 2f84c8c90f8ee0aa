/*
 * Paints pictures from their recipes' shaders and hands them out by name as SDL textures. Build
 * lists the recipes and paints those that are not lazy; Find turns a name into an entry and paints
 * it on first use. Both go through Paint and PaintBatch, where threads run the shaders into plain
 * images and the calling thread alone converts and uploads them, ending in Install. PaintAhead
 * does the same in slices for the next picture of a group, and PaintBatch later takes over that
 * texture. EndFrame moves the frame counter by which idle pictures are released and quick changes
 * within a group are noticed.
 */
#include "SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "PixelImage.h"
#include "engine/Log.h"

namespace {

// Rows of one picture to paint: a unit of work for the painter threads.
struct PaintJob {
    // Both pointers are borrowed: recipe and image must stay in place until PaintAll returns.
    const SpriteRecipe* recipe;
    PixelImage* image;
    int rowBegin; // rows of the picture
    int rowEnd;
    int pictureHeight = 0; // 0: the image is the whole picture; else rows of it from `firstRow` on
    int firstRow = 0;
};

// Rows of at most this many pixels make one job, so a big picture is shared among the cores; when
// there is little to paint (a lazy picture on its own) jobs shrink to give every painter a few, but
// not below the floor, where handing out jobs would start to cost.
constexpr int kPixelsPerJob = 1 << 15;
// With 8 painters a picture of 40000 pixels would give 40000 / 32 = 1250 pixels a job; the floor
// raises that to 4096.
constexpr int kFewestPixelsPerJob = 1 << 12;
// More jobs than painters evens out rows of unequal cost: a painter that finishes early takes
// another.
constexpr int kJobsPerPainter = 4;
constexpr unsigned kMostPainters = 8;

// hardware_concurrency may answer 0 when it does not know; that counts as one painter.
unsigned Painters()
{
    return std::min(std::max(1u, std::thread::hardware_concurrency()), kMostPainters);
}

// A picture released by a group mate and asked for again in the same frame or the next means two
// pictures of one group are shown together, which paints both again and again. Counted in frames,
// not seconds: a run faster than real time (--frames, --autoplay) changes levels many times a
// second without showing two at once.
constexpr long long kTakingTurnsTooFastFrames = 1;

// Painted pictures waiting for their upload at most this many pixels at a time (a bigger picture
// waits alone).
constexpr std::size_t kBatchPixels = std::size_t{1} << 19;
// Painting ahead goes in slices of about this many pixels a painter, checking the clock between.
constexpr int kAheadPixelsPerPainter = 2048;

// Asks the shader for the colour at each pixel's centre, in units from the picture's middle with y
// upwards. For 4 pixels across 8 units, x = 0 gives (0.5 / 4 - 0.5) * 8 = -3 and x = 3 gives +3;
// the top row has the largest y. Several threads call the same shader at once, so a shader must
// not change shared state.
void PaintRows(const PaintJob& job)
{
    const SpriteRecipe& recipe = *job.recipe;
    PixelImage& image = *job.image;
    const engine::Vec2 drawn = recipe.rectUnits.Scaled(recipe.layout.extent);
    const int firstRow = job.pictureHeight > 0 ? job.firstRow : 0;
    const float w = static_cast<float>(image.Width());
    // A slice uses the height of the whole picture, so that its rows get the same positions as
    // when all are painted together.
    const float h = static_cast<float>(job.pictureHeight > 0 ? job.pictureHeight : image.Height());
    // The two sides can differ in scale, because PixelSize rounds and limits each on its own; the
    // coarser one is passed on.
    const float unitsPerPixel = std::max(drawn.x / w, drawn.y / h);
    for (int y = job.rowBegin; y < job.rowEnd; ++y) {
        const float py = (0.5f - (static_cast<float>(y) + 0.5f) / h) * drawn.y;
        for (int x = 0; x < image.Width(); ++x) {
            const float px = ((static_cast<float>(x) + 0.5f) / w - 0.5f) * drawn.x;
            // In a slice that starts at picture row 40, row 42 lands in image row 2.
            image.Set(x, y - firstRow, recipe.shader({px, py}, unitsPerPixel));
        }
    }
}

// Runs every job on a few threads; returns when all are done.
void PaintAll(const std::vector<PaintJob>& jobs)
{
    // Never more painters than jobs; an empty list still gives one, which finds nothing to do.
    const unsigned workers =
        static_cast<unsigned>(std::min<std::size_t>(Painters(), std::max<std::size_t>(jobs.size(), 1)));
    // Each increment hands out a different index, so no job is painted twice. The jobs cover
    // separate rows, so the pixels need no lock.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            PaintRows(jobs[i]);
    };
    // Counting starts at 1 because the calling thread is a painter too: a single job starts no
    // thread.
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    // The threads refer to `next` and `jobs` of this call, so they must be joined before it
    // returns.
    work();
    for (std::thread& thread : threads)
        thread.join();
}

// Tiles across an annulus sprite: enough that a thin band skips most of its square.
constexpr int kAnnulusTiles = 16;

// The distinct columns and rows of a sprite's tiles, in order.
void CollectTileBands(AtlasSprite& sprite)
{
    // Bands are told apart by exact comparison of their starting edge, so tiles of one column must
    // carry the very same x0, and tiles of one row the same y0. A band spans 0..1 the other way.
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
    // Leaving early keeps alphaPlane empty. Pixels are four bytes in the order red, green, blue,
    // alpha.
    const std::uint8_t* pixels = image.Data();
    const std::size_t count =
        static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    if (count == 0) return;
    // Colour is compared even where alpha is 0, so one invisible pixel of another colour is enough
    // to rule the picture out.
    for (std::size_t i = 1; i < count; ++i)
        if (pixels[i * 4] != pixels[0] || pixels[i * 4 + 1] != pixels[1] || pixels[i * 4 + 2] != pixels[2])
            return;
    sprite.alphaPlane.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sprite.alphaPlane[i] = pixels[i * 4 + 3];
    // Drawn in tiles, the light must lie inside them: SDL leaves the rest undrawn.
    if (!sprite.tiles.empty()) {
        // Marks the pixels that some tile draws, using the same source rectangles as the blitter's
        // tiles; they are cut to the image so that no index leaves the mask.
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
                // One visible pixel outside the tiles drops the whole plane, before plainColour
                // and the profile are set.
                sprite.alphaPlane.clear();
                return;
            }
    }
    // Alpha is 255 here because each pixel's own alpha is in alphaPlane.
    sprite.plainColour = {pixels[0], pixels[1], pixels[2], 255};
    if (sprite.layout.radial && image.Width() == image.Height())
        sprite.profile = RadialProfile::FromImage(image);
}

// Blended pictures are streaming textures: SDL's software renderer lends their pixels, so drawing
// them without SDL needs no copy of them (TextureCopies). Pixels are written once either way.
int TextureAccess(std::uint32_t format)
{
    // An opaque picture gets this format too when it is the screen's own, and is then streaming as
    // well.
    return format == SDL_PIXELFORMAT_ARGB8888 ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

// Turns a length in units into pixels: 470 units at 1.5 pixels a unit give 705.
int PixelSize(float units, float pixelsPerUnit, int maxPixels)
{
    const int pixels = static_cast<int>(std::lround(units * pixelsPerUnit));
    // A limit below 2 counts as 2, since std::clamp needs its lower bound not to exceed the upper.
    return std::clamp(pixels, 2, std::max(2, maxPixels));
}

} // namespace

// Only stores what it is given: there are no entries until Build has run.
SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::uint32_t screenFormat, RecipeSource recipes,
                         std::vector<SpriteAlias> aliases)
    : m_renderer(renderer), m_nScreenFormat(screenFormat), m_recipeSource(std::move(recipes)),
      m_aliases(std::move(aliases))
{
}

// The renderer must outlive the atlas, because SDL frees a renderer's textures along with it.
SpriteAtlas::~SpriteAtlas()
{
    DestroyTextures();
}

// Frees what a painted picture holds but keeps its recipe, size and tiles, so that Find can paint
// it again. An entry that is not resident passes through unharmed.
void SpriteAtlas::Release(Entry& entry)
{
    // (A picture being painted ahead is not resident: its texture is the Ahead's to free.)
    if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
    entry.sprite.texture = nullptr;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(entry.sprite.alphaPlane);
    entry.sprite.plainColour = {0, 0, 0, 0};
    entry.sprite.profile = RadialProfile();
    entry.resident = false;
}

// Empties everything that Build fills. The sets of warnings already given stay, so a rebuild does
// not repeat them.
void SpriteAtlas::DestroyTextures()
{
    // Aheads, groups and resolved names point into m_entries, so they all have to go together with
    // it.
    DropAllAhead();
    for (auto& [name, entry] : m_entries)
        Release(entry);
    m_entries.clear();
    m_order.clear();
    m_groups.clear();
    m_resolved.clear();
}

// Starts over for a new canvas or scale; pointers and references to earlier sprites and recipes
// end here. False means a texture could not be made; a doubled name or a missing shader is logged
// but does not count.
bool SpriteAtlas::Build(engine::Vec2 canvasSize, float pixelsPerUnit)
{
    DestroyTextures();
    m_fPixelsPerUnit = std::clamp(pixelsPerUnit, 0.05f, 8.0f);
    m_canvasSize = canvasSize;

    std::vector<SpriteRecipe> recipes =
        m_recipeSource ? m_recipeSource(canvasSize) : std::vector<SpriteRecipe>{};
    std::vector<Entry*> now;
    for (SpriteRecipe& recipe : recipes) {
        if (m_entries.count(recipe.name) != 0) {
            engine::Log::Warning("SpriteAtlas: two pictures named '{}'; keeping the first", recipe.name);
            continue;
        }
        if (!recipe.shader) {
            engine::Log::Warning("SpriteAtlas: the picture '{}' has no shader; drawing the placeholder",
                                 recipe.name);
            continue;
        }
        // Copied first, because the recipe is moved from two lines on.
        const std::string name = recipe.name;
        // Groups, m_resolved and m_aheads keep the addresses of entries, so m_entries must be a
        // container that leaves its elements in place as it grows.
        Entry& entry = m_entries[name];
        entry.recipe = std::move(recipe);
        const engine::Vec2 drawn = entry.recipe.rectUnits.Scaled(entry.recipe.layout.extent);
        // At 1.5 pixels a unit and an oversample of 2 the density is 3, so 100 units become 300
        // pixels.
        const float density = m_fPixelsPerUnit * entry.recipe.oversample;
        // Each side is limited separately: 900 by 450 pixels under a limit of 512 become 512 by
        // 450, and PaintRows still fills them with the whole picture.
        entry.sprite.width = PixelSize(drawn.x, density, entry.recipe.maxPixels);
        entry.sprite.height = PixelSize(drawn.y, density, entry.recipe.maxPixels);
        entry.sprite.layout = entry.recipe.layout;
        m_order.push_back(name);
        // Of a group only one picture can be in memory: the first that is not lazy is painted now.
        bool paintNow = !entry.recipe.lazy;
        if (!entry.recipe.residentGroup.empty()) {
            // Lazy mates join as well, in recipe order, which is the order WantedAhead steps
            // through.
            std::vector<Entry*>& group = m_groups[entry.recipe.residentGroup];
            for (const Entry* mate : group)
                if (!mate->recipe.lazy) paintNow = false;
            group.push_back(&entry);
        }
        if (paintNow) now.push_back(&entry);
    }
    return Paint(now);
}

// Splits the list into batches to bound the painted images held in memory. Pictures of 300000,
// 200000 and 100000 pixels make two batches: the first two fit in 524288, the third would bring
// them to 600000.
bool SpriteAtlas::Paint(const std::vector<Entry*>& entries)
{
    bool ok = true;
    std::vector<Entry*> batch;
    std::size_t pixels = 0;
    for (Entry* entry : entries) {
        const std::size_t size =
            static_cast<std::size_t>(entry->sprite.width) * static_cast<std::size_t>(entry->sprite.height);
        // The test for an empty batch lets a picture above the limit through on its own.
        if (!batch.empty() && pixels + size > kBatchPixels) {
            // PaintBatch stands before `&& ok` so that it still runs after an earlier batch has
            // failed.
            ok = PaintBatch(batch) && ok;
            batch.clear();
            pixels = 0;
        }
        batch.push_back(entry);
        pixels += size;
    }
    if (!batch.empty()) ok = PaintBatch(batch) && ok;
    return ok;
}

std::uint32_t SpriteAtlas::TextureFormat(const SpriteLayout& layout) const
{
    // Either format returned has four bytes a pixel, the same as the painted RGBA image; callers
    // rely on this when they use the image's pitch for the converted rows.
    const bool screenIs32Bit =
        SDL_BYTESPERPIXEL(m_nScreenFormat) == 4 && !SDL_ISPIXELFORMAT_FOURCC(m_nScreenFormat);
    return layout.opaque && screenIs32Bit ? m_nScreenFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// Paints all the images first, then uploads them one by one. A picture that fails is marked and
// skipped, and the rest go on.
bool SpriteAtlas::PaintBatch(const std::vector<Entry*>& entries)
{
    std::vector<PixelImage> images;
    // Needed for correctness, not only speed: the jobs hold pointers to these images, which a
    // growing vector would move.
    images.reserve(entries.size());
    std::size_t pixels = 0;
    for (const Entry* entry : entries)
        pixels +=
            static_cast<std::size_t>(entry->sprite.width) * static_cast<std::size_t>(entry->sprite.height);
    // A full batch of 524288 pixels with 8 painters gives 524288 / 32 = 16384 pixels a job.
    const int pixelsPerJob = static_cast<int>(
        std::clamp<std::size_t>(pixels / (Painters() * kJobsPerPainter), kFewestPixelsPerJob, kPixelsPerJob));
    std::vector<PaintJob> jobs;
    for (Entry* entry : entries) {
        // A picture being painted ahead is finished where it stands.
        if (FindAhead(entry)) {
            // An empty image keeps images[i] in step with entries[i].
            images.emplace_back();
            continue;
        }
        images.emplace_back(entry->sprite.width, entry->sprite.height);
        PixelImage& image = images.back();
        // A picture 200 pixels wide at 4096 pixels a job gets 20 rows a job; one wider than a job
        // still gets a row.
        const int rowsPerJob = std::max(1, pixelsPerJob / image.Width());
        for (int row = 0; row < image.Height(); row += rowsPerJob)
            jobs.push_back({&entry->recipe, &image, row, std::min(image.Height(), row + rowsPerJob)});
    }
    PaintAll(jobs);

    bool ok = true;
    std::vector<std::uint8_t> converted;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (Ahead* ahead = FindAhead(&entry)) {
            SDL_Texture* texture = nullptr;
            // Asking for the full height paints whatever rows remain, perhaps none. The swap takes
            // the texture out first, since DropAhead destroys the one it finds; after a failure it
            // stays there to be freed.
            if (PaintAheadRows(*ahead, entry.sprite.height)) std::swap(texture, ahead->texture);
            DropAhead(*ahead);
            if (!texture) {
                // Keeps Find from trying again at every draw; the mark lasts until the next Build.
                entry.failed = true;
                ok = false;
                continue;
            }
            // No image is at hand, and none is needed: WantedAhead leaves out additive pictures,
            // the only ones Install reads it for.
            Install(entry, texture, nullptr);
            continue;
        }
        PixelImage& image = images[i];
        const Uint32 format = TextureFormat(entry.recipe.layout);
        converted.resize(static_cast<std::size_t>(image.Pitch()) * static_cast<std::size_t>(image.Height()));
        // RGBA32 means the bytes red, green, blue, alpha in memory on any machine, whatever its
        // byte order.
        const bool convertedOk =
            SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(),
                              image.Pitch(), format, converted.data(), image.Pitch()) == 0;
        SDL_Texture* texture = convertedOk ? SDL_CreateTexture(m_renderer, format, TextureAccess(format),
                                                               image.Width(), image.Height())
                                           : nullptr;
        if (!texture || SDL_UpdateTexture(texture, nullptr, converted.data(), image.Pitch()) != 0) {
            engine::Log::Error("SpriteAtlas: cannot make the texture of '{}' ({}x{}): {}", entry.recipe.name,
                               image.Width(), image.Height(), SDL_GetError());
            if (texture) SDL_DestroyTexture(texture);
            entry.failed = true;
            ok = false;
            continue;
        }
        // Install may read the image for its alpha, so this comes before the image is emptied.
        Install(entry, texture, &image);
        // Uploaded: its pixels need not wait for the rest of the batch.
        image = PixelImage();
    }
    return ok;
}

// Takes over the texture, which Release frees later. `image` may be null and is not kept.
void SpriteAtlas::Install(Entry& entry, SDL_Texture* texture, const PixelImage* image)
{
    const SpriteLayout& layout = entry.recipe.layout;
    // Opaque wins when a layout is both opaque and additive.
    SDL_SetTextureBlendMode(texture, layout.opaque     ? SDL_BLENDMODE_NONE
                                     : layout.additive ? SDL_BLENDMODE_ADD
                                                       : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    AtlasSprite& sprite = entry.sprite;
    sprite.texture = texture;
    // Release leaves the tiles of an earlier painting, and CollectTileBands only adds to its
    // lists, so they are emptied here.
    sprite.tiles.clear();
    sprite.tileColumns.clear();
    sprite.tileRows.clear();
    if (layout.mesh == SpriteLayout::Mesh::Annulus) {
        sprite.tiles = QuadBlitter::AnnulusTiles(layout.innerRadius, layout.outerRadius, kAnnulusTiles);
        CollectTileBands(sprite);
    }
    // Has to follow the tiles, against which KeepPlainLight checks the light.
    if (layout.additive && image) KeepPlainLight(*image, sprite);
    entry.resident = true;
}

// Finds at most one picture for each group. In a group A, B, C with C in memory that is A, and
// with none in memory it is also A.
std::vector<SpriteAtlas::Entry*> SpriteAtlas::WantedAhead()
{
    // Light keeps its alpha from the whole painted picture: painted on use as before.
    auto wanted = [](const Entry* entry) {
        return !entry->resident && !entry->failed && !entry->recipe.layout.additive;
    };
    // The one after the picture in memory of each group, round to the first; the first of a group
    // none of whose pictures is in memory yet (the first level's).
    std::vector<Entry*> wantedAhead;
    for (const std::string& name : m_order) {
        Entry& entry = m_entries.at(name);
        if (entry.recipe.residentGroup.empty()) continue;
        const std::vector<Entry*>& group = m_groups.at(entry.recipe.residentGroup);
        // The only picture of a group would be its own successor.
        if (group.size() < 2) continue;
        Entry* next = nullptr;
        if (entry.resident) {
            const auto at = std::find(group.begin(), group.end(), &entry);
            next = std::next(at) == group.end() ? group.front() : *std::next(at);
        } else if (group.front() == &entry && std::none_of(group.begin(), group.end(), [](const Entry* mate) {
                       return mate->resident;
                   })) {
            next = &entry;
        }
        if (next && wanted(next)) wantedAhead.push_back(next);
    }
    return wantedAhead;
}

// The pointer goes into m_aheads and is good only until an element is added or dropped. Null when
// the entry is not being painted ahead.
SpriteAtlas::Ahead* SpriteAtlas::FindAhead(const Entry* entry)
{
    for (Ahead& ahead : m_aheads)
        if (ahead.entry == entry) return &ahead;
    return nullptr;
}

// The reference passed in is no longer usable afterwards, as its element is erased.
void SpriteAtlas::DropAhead(Ahead& ahead)
{
    if (ahead.texture) SDL_DestroyTexture(ahead.texture);
    // Copied out because erasing shifts other elements into the place `ahead` refers to.
    const Entry* entry = ahead.entry;
    std::erase_if(m_aheads, [entry](const Ahead& a) { return a.entry == entry; });
}

void SpriteAtlas::DropAllAhead()
{
    for (Ahead& ahead : m_aheads)
        if (ahead.texture) SDL_DestroyTexture(ahead.texture);
    m_aheads.clear();
}

// Also lists pictures of which no row is painted yet.
std::vector<std::string> SpriteAtlas::AheadNames() const
{
    std::vector<std::string> names;
    for (const Ahead& ahead : m_aheads)
        names.push_back(ahead.entry->recipe.name);
    return names;
}

// True only once every row is done; a picture that Find has since taken over is no longer listed
// here.
bool SpriteAtlas::IsPaintedAhead(const std::string& name) const
{
    for (const Ahead& ahead : m_aheads)
        if (ahead.entry->recipe.name == name) return ahead.rowsDone >= ahead.entry->sprite.height;
    return false;
}

// Paints and uploads the next `rows` rows, or as many as are left. On false the caller must drop
// the Ahead, which still owns its texture.
bool SpriteAtlas::PaintAheadRows(Ahead& ahead, int rows)
{
    Entry& entry = *ahead.entry;
    const int width = entry.sprite.width;
    const int height = entry.sprite.height;
    // The texture is made at full size with the first slice, and later slices fill it from the top
    // down.
    if (!ahead.texture) {
        ahead.format = TextureFormat(entry.recipe.layout);
        ahead.texture =
            SDL_CreateTexture(m_renderer, ahead.format, TextureAccess(ahead.format), width, height);
        if (!ahead.texture) {
            engine::Log::Error("SpriteAtlas: cannot make the texture of '{}' ({}x{}): {}", entry.recipe.name,
                               width, height, SDL_GetError());
            return false;
        }
    }
    const int begin = ahead.rowsDone;
    const int end = std::min(height, begin + std::max(rows, 0));
    // Nothing left to paint, or none asked for, counts as success.
    if (end <= begin) return true;
    PixelImage slice(width, end - begin);
    std::vector<PaintJob> jobs;
    // Halving, rounded up, splits even a small slice in two: 12 rows of 1280 pixels make two jobs
    // of 6, although 25 such rows would fit in one.
    const int rowsPerJob = std::max(1, std::min(kPixelsPerJob / width, (end - begin + 1) / 2));
    for (int row = begin; row < end; row += rowsPerJob)
        jobs.push_back({&entry.recipe, &slice, row, std::min(end, row + rowsPerJob), height, begin});
    PaintAll(jobs);
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(slice.Pitch()) *
                                        static_cast<std::size_t>(slice.Height()));
    // Only this band is written, so the rows of earlier slices stay.
    const SDL_Rect rect{0, begin, width, end - begin};
    if (SDL_ConvertPixels(width, slice.Height(), SDL_PIXELFORMAT_RGBA32, slice.Data(), slice.Pitch(),
                          ahead.format, converted.data(), slice.Pitch()) != 0 ||
        SDL_UpdateTexture(ahead.texture, &rect, converted.data(), slice.Pitch()) != 0) {
        engine::Log::Error("SpriteAtlas: cannot make the texture of '{}' ({}x{}): {}", entry.recipe.name,
                           width, height, SDL_GetError());
        return false;
    }
    // Moved on only after the upload, so rowsDone counts rows that are really in the texture.
    ahead.rowsDone = end;
    return true;
}

// Uses spare time of a frame. True means time ran out with rows still to paint, false that nothing
// is left. The clock is read before a slice, so a call can overrun by one slice; with no time
// given nothing is painted.
bool SpriteAtlas::PaintAhead(double milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::vector<Entry*> wanted = WantedAhead();
    // What comes next has changed (a Build, a group shown out of turn): drop what is not wanted.
    for (std::size_t i = m_aheads.size(); i-- > 0;)
        if (std::find(wanted.begin(), wanted.end(), m_aheads[i].entry) == wanted.end())
            DropAhead(m_aheads[i]);
    for (Entry* entry : wanted)
        if (!FindAhead(entry)) m_aheads.push_back({entry});
    // At least a slice whenever there is time at all, so that a frame that overran still moves on.
    bool first = milliseconds > 0.0;
    // The index stays put while a picture is unfinished, so it gets the next slice too; after a
    // drop the same index holds the following picture.
    for (std::size_t i = 0; i < m_aheads.size();) {
        Ahead& ahead = m_aheads[i];
        if (ahead.rowsDone >= ahead.entry->sprite.height) {
            ++i;
            continue;
        }
        if (!first && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= milliseconds)
            return true;
        first = false;
        // With 8 painters a slice is 16384 pixels: 12 rows at a width of 1280, and one row for
        // anything wider than the slice.
        const int rows = std::max(1, kAheadPixelsPerPainter * static_cast<int>(Painters()) /
                                         std::max(1, ahead.entry->sprite.width));
        // The failed mark keeps WantedAhead from naming the picture again in the next frame.
        if (!PaintAheadRows(ahead, rows)) {
            ahead.entry->failed = true;
            DropAhead(ahead);
        }
    }
    return false;
}

// Must run before the entry is painted, so that the old texture is gone before the new one takes
// memory and a group never has two resident.
void SpriteAtlas::MakeRoomFor(const Entry& entry)
{
    if (entry.recipe.residentGroup.empty()) return;
    auto group = m_groups.find(entry.recipe.residentGroup);
    if (group == m_groups.end()) return;
    for (Entry* mate : group->second) {
        if (mate == &entry || !mate->resident) continue;
        Release(*mate);
        // Noted only here, so that a release for idleness in EndFrame does not look like two mates
        // taking turns.
        mate->releasedAtFrame = m_nFrame;
    }
    // A picture released in frame 100 and wanted in frame 101 warns, in frame 102 it does not. The
    // insert comes last, so a group is recorded only when it really warns, and then once.
    if (entry.releasedAtFrame >= 0 && m_nFrame - entry.releasedAtFrame <= kTakingTurnsTooFastFrames &&
        m_thrashReported.insert(entry.recipe.residentGroup).second)
        engine::Log::Warning("SpriteAtlas: pictures of the group '{}' are shown together ('{}' again); "
                             "each is painted again every time, show one at a time",
                             entry.recipe.residentGroup, entry.recipe.name);
}

// Paints nothing, and unlike Find does not count the placeholder as an answer.
bool SpriteAtlas::Has(const std::string& name) const
{
    if (m_entries.count(name) != 0) return true;
    // rfind from position 0 matches at the start of the name only. An alias whose target has no
    // entry does not count.
    for (const SpriteAlias& alias : m_aliases)
        if (name.rfind(alias.prefix, 0) == 0 && m_entries.count(alias.target) != 0) return true;
    return false;
}

// In recipe order, without aliases or skipped recipes.
std::vector<std::string> SpriteAtlas::Names() const
{
    return m_order;
}

// Exact names only: an alias gives null. The pointer holds until the next Build.
const SpriteRecipe* SpriteAtlas::Recipe(const std::string& name) const
{
    auto entry = m_entries.find(name);
    return entry != m_entries.end() ? &entry->second.recipe : nullptr;
}

// The reference stays valid until the next Build, but its texture may be freed sooner, by asking
// for a group mate or by EndFrame. The texture is null for a picture that failed, so callers must
// check it.
const AtlasSprite& SpriteAtlas::Find(const std::string& name)
{
    auto known = m_resolved.find(name);
    if (known == m_resolved.end()) {
        Entry* entry = nullptr;
        // An exact name beats any alias; among aliases the first whose target exists wins.
        if (auto exact = m_entries.find(name); exact != m_entries.end()) entry = &exact->second;
        for (const SpriteAlias& alias : m_aliases) {
            if (entry) break;
            if (name.rfind(alias.prefix, 0) != 0) continue;
            if (auto target = m_entries.find(alias.target); target != m_entries.end())
                entry = &target->second;
        }
        if (!entry) {
            if (m_reported.insert(name).second)
                engine::Log::Warning("SpriteAtlas: no picture named '{}'; drawing the placeholder", name);
            auto placeholder = m_entries.find(c_strPlaceholder);
            if (placeholder != m_entries.end()) entry = &placeholder->second;
        }
        // A null entry is remembered too, so an unknown name is searched for only once.
        known = m_resolved.emplace(name, entry).first;
    }
    Entry* entry = known->second;
    if (!entry) return m_missing;
    entry->lastUseFrame = m_nFrame;
    // A picture already in memory costs just the lookup. Paint's result can be ignored, as a
    // failure is noted in the entry.
    if (!entry->resident && !entry->failed) {
        MakeRoomFor(*entry);
        Paint({entry});
    }
    return entry->sprite;
}

// Call once a frame, after drawing: textures freed here may have been handed out by Find.
void SpriteAtlas::EndFrame(long long idleFrames)
{
    ++m_nFrame;
    // With idleFrames 60, a lazy picture last used in frame 10 goes when the counter reaches 71.
    // Pictures that are not lazy stay.
    for (auto& [name, entry] : m_entries)
        if (entry.resident && entry.recipe.lazy && m_nFrame - entry.lastUseFrame > idleFrames) Release(entry);
}

std::size_t SpriteAtlas::ResidentCount() const
{
    std::size_t count = 0;
    for (const auto& [name, entry] : m_entries)
        count += entry.resident ? 1u : 0u;
    return count;
}

// Exact names only. A picture wholly painted ahead is not resident until Find asks for it.
bool SpriteAtlas::IsResident(const std::string& name) const
{
    auto entry = m_entries.find(name);
    return entry != m_entries.end() && entry->second.resident;
}

// Counts four bytes a pixel, so 1280 by 720 is 3686400 bytes. The alpha planes and profiles kept
// for light are not included.
std::size_t SpriteAtlas::TextureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [name, entry] : m_entries)
        if (entry.resident)
            bytes += static_cast<std::size_t>(entry.sprite.width) *
                     static_cast<std::size_t>(entry.sprite.height) * 4u;
    // Counted at full size from the first slice on, because the texture is made whole.
    for (const Ahead& ahead : m_aheads)
        if (ahead.texture)
            bytes += static_cast<std::size_t>(ahead.entry->sprite.width) *
                     static_cast<std::size_t>(ahead.entry->sprite.height) * 4u;
    return bytes;
}
