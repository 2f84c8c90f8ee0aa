#pragma once

// Every picture of the game by name, each beside the recipe that paints it: the one list the atlas
// is built from (Source), the contact sheet shows (--atlas-sheet) and the tests hold the game's
// sprite names against. A name the game asks for and this list lacks draws the placeholder. The
// names, by where they are shown (PictureCatalogue.cpp lists every one):
//   board     ring/<size>/{normal,glow,locked}, ring/<size>/glow/<type colour>, hint/ring,
//             star/{lit,unlit,glow}, ripple, connection/{bar,fill}, tutorial/hand
//   backdrop  background/{space,twinkle}, space/bkg/..., space/<planet>/N, space/<mover>/N, ...
//   story     story/...
//   screens   ui/..., icon/..., level/..., package/..., puzzle/..., consent/...
//   back end  shape/ellipse and placeholder (SpriteAtlas's names)
// plus the aliases: name prefixes that share one picture ("hint/ring/3" -> "hint/ring").
//
// The ring glow pictures carry their type's colour, read from the ring configuration the recipes
// are made for (data/config/ring_config.json, m_ringColor), the same colours the board tints its
// rings with; the art keeps no colour table of its own.

#include <span>
#include <string_view>
#include <vector>

#include "core/GameRingConfigContainer.h"
#include "engine/Math.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteRecipe.h"

// What a recipe may depend on: the canvas in units (backgrounds span it) and the ring
// configuration (the ring types' colours).
struct PictureContext {
    engine::Vec2 canvasSize;
    const GameRingConfigContainer& rings;
};

class PictureCatalogue {
public:
    using Paint = SpriteRecipe (*)(const PictureContext& context);
    struct Entry {
        std::string_view name;
        Paint paint; // the recipe, without its name
    };

    // Every picture, in the order the atlas lists them.
    static std::span<const Entry> Entries();
    // The name prefixes that share one picture, in the order the atlas checks them.
    static const std::vector<SpriteAlias>& Aliases();
    // Every recipe, named, made for `context`.
    static std::vector<SpriteRecipe> Recipes(const PictureContext& context);
    // What SpriteAtlas builds from: the recipes for each canvas it is built for, with `rings` (the
    // loaded ring configuration; its defaults when the file is missing).
    static SpriteAtlas::RecipeSource Source(GameRingConfigContainer rings);
    // `name` is a picture here, or reaches one through an alias.
    static bool Knows(std::string_view name);
};
