#pragma once

// The procedural sprite atlas: paints the recipes it is given on the CPU (spread over the
// machine's cores) at the screen's pixel density and uploads each as a texture. Sprite names are
// resolved here; a name it does not know draws the placeholder and is reported once. The atlas
// knows no picture of its own: the game's come from PictureCatalogue (app/art/), which the front
// end hands to it (App, AtlasSheet), so the drawing back end never includes the art.
//
// Most pictures are painted by Build. A `lazy` recipe is only known by Build and painted the first
// time Find asks for it, so the many pictures a session may never show cost neither start-up time
// nor texture memory. Pictures of one `residentGroup` take turns: painting one releases the others
// of its group, which are painted again when next asked for.
//
// A level change swaps the pictures of its resident groups, and painting a full-screen background
// there would stall that frame: PaintAhead, called once a frame with a time budget, paints the
// picture that comes after the one in memory of each group (in recipe order, round to the first:
// the order levels show them) a few rows a frame straight into its texture, which Find then hands
// out at once. Pictures are painted in slices of whole pixels, so they come out the same either way.
//
// Lifetime of what Find returns (main thread only):
//   - The AtlasSprite object itself stays valid until the next Build (or the atlas's end).
//   - Its texture, alphaPlane and profile stay valid until the next Build or, for a picture of a
//     resident group, until the next Find of another picture of that group, which may release
//     them: the sprite then reads texture == nullptr and an empty alphaPlane, so a caller that
//     reads them through the reference again sees "nothing to draw" instead of a freed texture.
//     Never keep a copy of `texture` past that point. The renderer asks Find once per image it
//     draws and is done with the result before it asks for the next, so it meets the rule.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AtlasSprite.h"
#include "SpriteRecipe.h"
#include "engine/Math.h"

struct SDL_Renderer;

class SpriteAtlas {
public:
    // Makes the recipes for a canvas of the given size in units; called by every Build.
    using RecipeSource = std::function<std::vector<SpriteRecipe>(engine::Vec2 canvasSize)>;

    // The names the back end asks for itself: what Find falls back to for a name it does not know,
    // and what an Image without a sprite but with the ellipse shape is drawn with. A set of
    // pictures without them draws nothing there.
    static constexpr const char* c_strPlaceholder = "placeholder";
    static constexpr const char* c_strEllipse = "shape/ellipse";

    // `recipes` for each Build (the game's: PictureCatalogue::Source; tests use small sets),
    // `aliases` checked in order by Find and Has. `screenFormat`: the window's pixel format; opaque
    // pictures are made in it so that drawing them is a plain copy, the others in ARGB8888, which
    // blends into it fastest.
    SpriteAtlas(SDL_Renderer* renderer, std::uint32_t screenFormat, RecipeSource recipes,
                std::vector<SpriteAlias> aliases = {});
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // (Re)paints for a canvas of `canvasSize` units drawn at `pixelsPerUnit` screen pixels per
    // unit: every picture but the lazy ones, and of each resident group only its first picture
    // that is not lazy. Everything painted before is released, lazy pictures included, and every
    // sprite handed out before is invalid. Returns false (logged) if a texture could not be made;
    // what could be made is kept, the rest draws as the placeholder.
    bool Build(engine::Vec2 canvasSize, float pixelsPerUnit);
    float PixelsPerUnit() const { return m_fPixelsPerUnit; }
    engine::Vec2 CanvasSize() const { return m_canvasSize; }

    // The sprite for `name`: the recipe of that name, the target of an alias prefix, or the
    // placeholder (with one warning line per unknown name). A picture not in memory is painted
    // now, on every core, and uploaded on this thread; a texture that cannot be made is logged
    // and its sprite has no texture (it draws nothing). See the lifetime rule above.
    const AtlasSprite& Find(const std::string& name);
    // Known without falling back; paints nothing.
    bool Has(const std::string& name) const;
    // Every recipe's name, in the order of the recipes.
    std::vector<std::string> Names() const;
    // The recipe of `name` (an exact recipe name, not an alias), or null.
    const SpriteRecipe* Recipe(const std::string& name) const;
    // Recipes known (painted or not).
    std::size_t Count() const { return m_order.size(); }
    // Pictures in memory now.
    std::size_t ResidentCount() const;
    bool IsResident(const std::string& name) const;
    // Bytes of texture memory the pictures in memory hold (4 per pixel), those being painted
    // ahead included.
    std::size_t TextureBytes() const;

    // Once a frame, after drawing: lazy pictures not asked for over the last `idleFrames` frames
    // are released (painted again when next asked for), so what a long session once showed does
    // not stay in memory. Pictures painted by Build stay.
    void EndFrame(long long idleFrames = c_nIdleFrames);
    static constexpr long long c_nIdleFrames = 60 * 20;

    // Once a frame, after drawing: spends about `milliseconds` painting ahead (see above), at
    // least one slice of a few rows when above 0. True while there is more to paint.
    bool PaintAhead(double milliseconds);
    // The pictures painted ahead or being painted ahead, and whether `name` is done.
    std::vector<std::string> AheadNames() const;
    bool IsPaintedAhead(const std::string& name) const;

private:
    struct Entry {
        SpriteRecipe recipe;
        AtlasSprite sprite; // texture null while not painted; size and layout always set
        bool resident = false;
        bool failed = false;            // its texture could not be made: not tried again until Build
        long long releasedAtFrame = -1; // the frame a group mate last released it; -1: never
        long long lastUseFrame = 0;     // the frame Find last handed it out
    };

    // A picture painted ahead into its own texture, row by row from the top.
    struct Ahead {
        Entry* entry = nullptr;
        SDL_Texture* texture = nullptr;
        std::uint32_t format = 0;
        int rowsDone = 0;
    };

    void DestroyTextures();
    // Paints `entries` on every core and uploads them, a batch of bounded size at a time so that
    // few painted pictures wait in memory for their upload; false if a texture could not be made.
    bool Paint(const std::vector<Entry*>& entries);
    bool PaintBatch(const std::vector<Entry*>& entries);
    // The texture format of a picture's layout, and how its texture is drawn once made.
    std::uint32_t TextureFormat(const SpriteLayout& layout) const;
    void Install(Entry& entry, SDL_Texture* texture, const class PixelImage* image);
    // The pictures to paint ahead: of each group the one after the picture in memory.
    std::vector<Entry*> WantedAhead();
    Ahead* FindAhead(const Entry* entry);
    void DropAhead(Ahead& ahead);
    void DropAllAhead();
    // Paints rows [rowsDone, rowsDone + rows) of `ahead`; false if its texture failed.
    bool PaintAheadRows(Ahead& ahead, int rows);
    // Frees the texture and light of `entry`, keeping its size and layout.
    static void Release(Entry& entry);
    // Before `entry` is painted: releases the others of its resident group.
    void MakeRoomFor(const Entry& entry);

    SDL_Renderer* m_renderer;
    std::uint32_t m_nScreenFormat;
    RecipeSource m_recipeSource;
    std::vector<SpriteAlias> m_aliases;
    float m_fPixelsPerUnit = 1.0f;
    engine::Vec2 m_canvasSize;
    // By recipe name. Node-based, so a sprite's address holds from Build to Build.
    std::unordered_map<std::string, Entry> m_entries;
    std::vector<std::string> m_order;                              // recipe names in recipe order
    std::unordered_map<std::string, std::vector<Entry*>> m_groups; // resident group -> its pictures
    std::unordered_set<std::string> m_thrashReported;   // groups warned about taking turns too often
    std::unordered_map<std::string, Entry*> m_resolved; // every name asked for so far
    std::unordered_set<std::string> m_reported;         // unknown names already logged
    AtlasSprite m_missing;                              // when even the placeholder is missing
    long long m_nFrame = 0;                             // frames ended so far
    std::vector<Ahead> m_aheads;                        // one a resident group at most
};
