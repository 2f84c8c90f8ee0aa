/*
 * Ties the name of every picture to the function that makes its recipe. The table is a
 * compile-time constant whose rows hold a name and a function taking a PictureContext; the small
 * templates at the top adapt painters with other parameters to that one signature. Source keeps
 * the ring configuration and, for a given canvas size, calls Recipes, which walks the table and
 * stamps each recipe with its row's name. Aliases lets further names share a row's picture, and
 * Knows answers for both kinds of name. Nothing here changes after it is built.
 */
#include "PictureCatalogue.h"

#include <algorithm>

#include "BackdropArt.h"
#include "BoardArt.h"
#include "ButtonArt.h"
#include "ConsentArt.h"
#include "IconArt.h"
#include "LogoArt.h"
#include "MenuArt.h"
#include "MoverArt.h"
#include "PlanetArt.h"
#include "PuzzleArt.h"
#include "StoryArt.h"
#include "WindowArt.h"

namespace {

using RT = RingTypes;
using Look = BoardArt::RingLook;
using Glyph = IconArt::Glyph;

// The recipe `Make(Args...)`, which needs nothing of the context.
template <auto Make, auto... Args> SpriteRecipe Fixed(const PictureContext&)
{
    // Painter and arguments are template arguments, so each row gets a plain function of its own,
    // with nothing captured, and the table can stay constexpr. Fixed<BoardArt::Ring, RT::eRingBig,
    // Look::Normal> calls BoardArt::Ring(RT::eRingBig, Look::Normal); with no arguments listed it
    // calls Make(). The arguments must therefore be compile-time constants; a painter that needs a
    // value known only at run time has to take it from the context, as the two templates below do.
    return Make(Args...);
}

// A recipe made for the canvas (a background spans it).
template <auto Make> SpriteRecipe OnCanvas(const PictureContext& context)
{
    // The size is read when the recipe is made, so the recipe belongs to that canvas; for another
    // size Recipes has to run again with a new context.
    return Make(context.canvasSize);
}

// The glow of a ring of `Size` in the colour of `Type`, as the loaded configuration gives it.
template <RingTypes::eRingSize Size, RingTypes::eRingTypes Type>
SpriteRecipe TypeGlow(const PictureContext& context)
{
    // The colour is looked up by ring type at the moment the recipe is made. The colour words in
    // the row names are only labels: ring/big/glow/orange shows whatever the configuration gives
    // for eRingRotateTypeSame. A changed configuration colour therefore needs no edit in the
    // table, but it does need new recipes.
    return BoardArt::TypeGlowRing(Size, context.rings.GetColorForRing(Type));
}

// One row a picture: its name, and the recipe that paints it.
// clang-format off
constexpr PictureCatalogue::Entry kEntries[] = {
    // The board. Rings of the four slot sizes in their white looks; the board tints the normal one with
    // the type's colour.
    {"ring/big/normal",              Fixed<BoardArt::Ring, RT::eRingBig, Look::Normal>},
    {"ring/big/glow",                Fixed<BoardArt::Ring, RT::eRingBig, Look::Glow>},
    {"ring/big/locked",              Fixed<BoardArt::Ring, RT::eRingBig, Look::Locked>},
    {"ring/medium/normal",           Fixed<BoardArt::Ring, RT::eRingMedium, Look::Normal>},
    {"ring/medium/glow",             Fixed<BoardArt::Ring, RT::eRingMedium, Look::Glow>},
    {"ring/medium/locked",           Fixed<BoardArt::Ring, RT::eRingMedium, Look::Locked>},
    {"ring/small/normal",            Fixed<BoardArt::Ring, RT::eRingSmall, Look::Normal>},
    {"ring/small/glow",              Fixed<BoardArt::Ring, RT::eRingSmall, Look::Glow>},
    {"ring/small/locked",            Fixed<BoardArt::Ring, RT::eRingSmall, Look::Locked>},
    {"ring/micro/normal",            Fixed<BoardArt::Ring, RT::eRingMicro, Look::Normal>},
    {"ring/micro/glow",              Fixed<BoardArt::Ring, RT::eRingMicro, Look::Glow>},
    {"ring/micro/locked",            Fixed<BoardArt::Ring, RT::eRingMicro, Look::Locked>},

    // The glow a dragged ring shows, untinted, so in its type's colour (m_litSkin of the ring
    // configuration).
    {"ring/big/glow/orange",         TypeGlow<RT::eRingBig, RT::eRingRotateTypeSame>},
    {"ring/big/glow/red",            TypeGlow<RT::eRingBig, RT::eRingRotateFormationOpposite>},
    {"ring/big/glow/yellow",         TypeGlow<RT::eRingBig, RT::eRingRotateAllSame>},
    {"ring/big/glow/blue",           TypeGlow<RT::eRingBig, RT::eRingRotateFormationSame>},
    {"ring/big/glow/green",          TypeGlow<RT::eRingBig, RT::eRingRotateFormationDifferent>},
    {"ring/big/glow/violet",         TypeGlow<RT::eRingBig, RT::eRingRotateTypeOpposite>},
    {"ring/big/glow/teal",           TypeGlow<RT::eRingBig, RT::eRingRotateAllSameButType>},
    {"ring/medium/glow/orange",      TypeGlow<RT::eRingMedium, RT::eRingRotateTypeSame>},
    {"ring/medium/glow/red",         TypeGlow<RT::eRingMedium, RT::eRingRotateFormationOpposite>},
    {"ring/medium/glow/yellow",      TypeGlow<RT::eRingMedium, RT::eRingRotateAllSame>},
    {"ring/medium/glow/blue",        TypeGlow<RT::eRingMedium, RT::eRingRotateFormationSame>},
    {"ring/medium/glow/green",       TypeGlow<RT::eRingMedium, RT::eRingRotateFormationDifferent>},
    {"ring/medium/glow/violet",      TypeGlow<RT::eRingMedium, RT::eRingRotateTypeOpposite>},
    {"ring/medium/glow/teal",        TypeGlow<RT::eRingMedium, RT::eRingRotateAllSameButType>},
    {"ring/small/glow/orange",       TypeGlow<RT::eRingSmall, RT::eRingRotateTypeSame>},
    {"ring/small/glow/red",          TypeGlow<RT::eRingSmall, RT::eRingRotateFormationOpposite>},
    {"ring/small/glow/yellow",       TypeGlow<RT::eRingSmall, RT::eRingRotateAllSame>},
    {"ring/small/glow/blue",         TypeGlow<RT::eRingSmall, RT::eRingRotateFormationSame>},
    {"ring/small/glow/green",        TypeGlow<RT::eRingSmall, RT::eRingRotateFormationDifferent>},
    {"ring/small/glow/violet",       TypeGlow<RT::eRingSmall, RT::eRingRotateTypeOpposite>},
    {"ring/small/glow/teal",         TypeGlow<RT::eRingSmall, RT::eRingRotateAllSameButType>},
    {"ring/micro/glow/orange",       TypeGlow<RT::eRingMicro, RT::eRingRotateTypeSame>},
    {"ring/micro/glow/red",          TypeGlow<RT::eRingMicro, RT::eRingRotateFormationOpposite>},
    {"ring/micro/glow/yellow",       TypeGlow<RT::eRingMicro, RT::eRingRotateAllSame>},
    {"ring/micro/glow/blue",         TypeGlow<RT::eRingMicro, RT::eRingRotateFormationSame>},
    {"ring/micro/glow/green",        TypeGlow<RT::eRingMicro, RT::eRingRotateFormationDifferent>},
    {"ring/micro/glow/violet",       TypeGlow<RT::eRingMicro, RT::eRingRotateTypeOpposite>},
    {"ring/micro/glow/teal",         TypeGlow<RT::eRingMicro, RT::eRingRotateAllSameButType>},
    {"hint/ring",                    Fixed<BoardArt::HintRing>},
    {"package/ring",                 Fixed<BoardArt::PackageRing>},
    {"star/unlit",                   Fixed<BoardArt::Star, false>},
    {"star/lit",                     Fixed<BoardArt::Star, true>},
    {"star/glow",                    Fixed<BoardArt::StarGlow>},
    {"ripple",                       Fixed<BoardArt::Ripple>},
    {"connection/bar",               Fixed<BoardArt::ConnectionBar>},
    {"connection/fill",              Fixed<BoardArt::ConnectionFill>},
    {"tutorial/hand",                Fixed<BoardArt::Hand>},
    {"background/space",             OnCanvas<BoardArt::Space>},
    {"background/twinkle",           Fixed<BoardArt::Twinkle>},
    {SpriteAtlas::c_strEllipse,      Fixed<BoardArt::Ellipse>},
    {SpriteAtlas::c_strPlaceholder,  Fixed<BoardArt::Placeholder>},

    // The space scene behind the board: a background per level, one look of each planet per background,
    // the things crossing it.
    {"space/bkg/nebula_blue",        OnCanvas<BackdropArt::NebulaBlue>},
    {"space/bkg/violet_dusk",        OnCanvas<BackdropArt::VioletDusk>},
    {"space/bkg/teal_deep",          OnCanvas<BackdropArt::TealDeep>},
    {"space/bkg/ember_red",          OnCanvas<BackdropArt::EmberRed>},
    {"space/bkg/midnight",           OnCanvas<BackdropArt::Midnight>},
    {"space/saturn/0",               Fixed<PlanetArt::Saturn, 0>},
    {"space/moon/0",                 Fixed<PlanetArt::Moon, 0>},
    {"space/jupiter/0",              Fixed<PlanetArt::Jupiter, 0>},
    {"space/bigplanet/0",            Fixed<PlanetArt::BigPlanet, 0>},
    {"space/saturn/1",               Fixed<PlanetArt::Saturn, 1>},
    {"space/moon/1",                 Fixed<PlanetArt::Moon, 1>},
    {"space/jupiter/1",              Fixed<PlanetArt::Jupiter, 1>},
    {"space/bigplanet/1",            Fixed<PlanetArt::BigPlanet, 1>},
    {"space/saturn/2",               Fixed<PlanetArt::Saturn, 2>},
    {"space/moon/2",                 Fixed<PlanetArt::Moon, 2>},
    {"space/jupiter/2",              Fixed<PlanetArt::Jupiter, 2>},
    {"space/bigplanet/2",            Fixed<PlanetArt::BigPlanet, 2>},
    {"space/saturn/3",               Fixed<PlanetArt::Saturn, 3>},
    {"space/moon/3",                 Fixed<PlanetArt::Moon, 3>},
    {"space/jupiter/3",              Fixed<PlanetArt::Jupiter, 3>},
    {"space/bigplanet/3",            Fixed<PlanetArt::BigPlanet, 3>},
    {"space/saturn/4",               Fixed<PlanetArt::Saturn, 4>},
    {"space/moon/4",                 Fixed<PlanetArt::Moon, 4>},
    {"space/jupiter/4",              Fixed<PlanetArt::Jupiter, 4>},
    {"space/bigplanet/4",            Fixed<PlanetArt::BigPlanet, 4>},
    {"space/meteorite/0",            Fixed<MoverArt::Meteorite, 0>},
    {"space/meteorite/1",            Fixed<MoverArt::Meteorite, 1>},
    {"space/ufo/0",                  Fixed<MoverArt::Ufo, 0>},
    {"space/ufo/1",                  Fixed<MoverArt::Ufo, 1>},
    {"space/shootingstar",           Fixed<MoverArt::ShootingStar>},
    {"space/trail",                  Fixed<MoverArt::Trail>},

    // The reward story.
    {"story/ship",                   Fixed<StoryArt::Ship>},
    {"story/exhaust",                Fixed<StoryArt::Exhaust>},
    {"story/planet/0",               Fixed<StoryArt::Planet, 0>},
    {"story/planet/1",               Fixed<StoryArt::Planet, 1>},
    {"story/planet/2",               Fixed<StoryArt::Planet, 2>},
    {"story/planet/3",               Fixed<StoryArt::Planet, 3>},
    {"story/planet/4",               Fixed<StoryArt::Planet, 4>},
    {"story/signal",                 Fixed<StoryArt::Signal>},
    {"story/baseline",               Fixed<StoryArt::Baseline>},

    // The screens: buttons and the icons on them, windows, the logo, the menus, the reward puzzle, the
    // consent screen.
    {"ui/button/round",              Fixed<ButtonArt::Round>},
    {"ui/button/round/glow",         Fixed<ButtonArt::RoundGlow>},
    {"ui/button/pill",               Fixed<ButtonArt::Pill>},
    {"ui/button/pill/outline",       Fixed<ButtonArt::PillOutline>},
    {"icon/play",                    Fixed<IconArt::Icon, Glyph::Play>},
    {"icon/restart",                 Fixed<IconArt::Icon, Glyph::Restart>},
    {"icon/hint",                    Fixed<IconArt::Icon, Glyph::Hint>},
    {"icon/hint/off",                Fixed<IconArt::Icon, Glyph::HintOff>},
    {"icon/next",                    Fixed<IconArt::Icon, Glyph::Next>},
    {"icon/menu",                    Fixed<IconArt::Icon, Glyph::Menu>},
    {"icon/close",                   Fixed<IconArt::Icon, Glyph::Close>},
    {"icon/back",                    Fixed<IconArt::Icon, Glyph::Back>},
    {"icon/sound_on",                Fixed<IconArt::Icon, Glyph::SoundOn>},
    {"icon/sound_sfx_only",          Fixed<IconArt::Icon, Glyph::SoundSfxOnly>},
    {"icon/sound_music_only",        Fixed<IconArt::Icon, Glyph::SoundMusicOnly>},
    {"icon/sound_off",               Fixed<IconArt::Icon, Glyph::SoundOff>},
    {"icon/rate",                    Fixed<IconArt::Icon, Glyph::Rate>},
    {"icon/share",                   Fixed<IconArt::Icon, Glyph::Share>},
    {"icon/leaderboard",             Fixed<IconArt::Icon, Glyph::Leaderboard>},
    {"icon/games_service",           Fixed<IconArt::Icon, Glyph::GamesService>},
    {"icon/games_service/off",       Fixed<IconArt::Icon, Glyph::GamesServiceOff>},
    {"icon/social_a",                Fixed<IconArt::Icon, Glyph::SocialA>},
    {"icon/social_b",                Fixed<IconArt::Icon, Glyph::SocialB>},
    {"icon/video",                   Fixed<IconArt::Icon, Glyph::Video>},
    {"icon/lock",                    Fixed<IconArt::Icon, Glyph::Lock>},
    {"icon/tick",                    Fixed<IconArt::Icon, Glyph::Tick>},
    {"icon/info",                    Fixed<IconArt::Icon, Glyph::Info>},
    {"icon/settings",                Fixed<IconArt::Icon, Glyph::Settings>},
    {"ui/window/panel",              Fixed<WindowArt::Panel>},
    {"ui/window/title_bar",          Fixed<WindowArt::TitleBar>},
    {"ui/overlay",                   Fixed<WindowArt::Overlay>},
    {"ui/spinner",                   Fixed<WindowArt::Spinner>},
    {"ui/tooltip",                   Fixed<WindowArt::Tooltip>},
    {"ui/end_screen/banner",         OnCanvas<WindowArt::EndBanner>},
    {"ui/logo",                      Fixed<LogoArt::Logo>},
    {"level/button/solved",          Fixed<MenuArt::LevelSolved>},
    {"level/button/current",         Fixed<MenuArt::LevelCurrent>},
    {"level/button/locked",          Fixed<MenuArt::LevelLocked>},
    {"level/button/current/pulse",   Fixed<MenuArt::LevelPulse>},
    {"level/button/glow",            Fixed<MenuArt::LevelGlow>},
    {"level/button/ring",            Fixed<MenuArt::LevelOrbit>},
    {"package/ring/fill",            Fixed<MenuArt::PackageFill>},
    {"package/star",                 Fixed<MenuArt::PackageStar>},
    {"package/connection",           Fixed<MenuArt::PackageConnection>},
    {"package/play",                 Fixed<MenuArt::PackagePlay>},
    {"ui/point/page",                Fixed<MenuArt::PagePoint>},
    {"ui/point/page/selected",       Fixed<MenuArt::PagePointSelected>},
    {"ui/point/difficulty",          Fixed<MenuArt::DifficultyPoint>},
    {"ui/point/difficulty/filled",   Fixed<MenuArt::DifficultyPointFilled>},
    {"puzzle/figure/frame",          Fixed<PuzzleArt::FigureFrame>},
    {"puzzle/cut",                   Fixed<PuzzleArt::Cut>},
    {"puzzle/success",               Fixed<PuzzleArt::Success>},
    {"puzzle/variant_button",        Fixed<PuzzleArt::VariantButton>},
    {"consent/accept_particle",      Fixed<ConsentArt::AcceptParticle>},
};
// clang-format on

} // namespace

// The span owns nothing and copies nothing. It points at the constant table, which lives as long
// as the program, so callers may keep it. The order is that of the rows, and Recipes returns its
// recipes in the same order.
std::span<const PictureCatalogue::Entry> PictureCatalogue::Entries()
{
    return kEntries;
}

// Each alias pairs the beginning of a name with the row that stands in for it. A target has to be
// the name of a row, not another alias, because Knows looks targets up in the table alone.
// Prefixes match whatever follows them: hint/ring/ covers hint/ring/ plus any ending, and
// consent/panel also covers longer names that begin so. The slash at the end of hint/ring/ keeps
// the row hint/ring itself from matching.
const std::vector<SpriteAlias>& PictureCatalogue::Aliases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the language makes this first construction happen once even when threads race for it.
    static const std::vector<SpriteAlias> aliases{
        // A hint (and a puzzle figure) of any ring type, and every package, share one picture.
        {"hint/ring/", "hint/ring"},
        {"package/ring/", "package/ring"},
        // The consent screen borrows the window's pictures.
        {"consent/panel", "ui/window/panel"},
        {"consent/button/accept", "ui/button/pill"},
        {"consent/button/decline", "ui/button/pill/outline"},
    };
    return aliases;
}

// Makes one recipe for each row, in table order. Aliases add none, since they only lead to a row's
// recipe. The context is handed to every painter, though those wrapped by Fixed ignore it, so a
// new row needs no change here.
std::vector<SpriteRecipe> PictureCatalogue::Recipes(const PictureContext& context)
{
    std::vector<SpriteRecipe> recipes;
    // Room for all rows at once, so the recipes already made are not moved about while the list
    // grows.
    recipes.reserve(Entries().size());
    for (const Entry& entry : Entries()) {
        recipes.push_back(entry.paint(context));
        // Painters do not learn their picture's name, so it is set here from the row. One painter
        // can thus serve several rows, as BoardArt::Ring does, and the table stays the one place
        // to rename a picture.
        recipes.back().name = entry.name;
    }
    return recipes;
}

// Returns a function that makes the full set of recipes for a canvas size. The configuration is
// taken by value and moved into the function, which can therefore outlive the caller's copy and
// does not see later changes to it; a new configuration needs a new Source.
SpriteAtlas::RecipeSource PictureCatalogue::Source(GameRingConfigContainer rings)
{
    // The braces fill a PictureContext by position, canvas size first and rings second, so its
    // members must keep that order. The temporary lives until Recipes has returned. The captured
    // rings are constant inside the function, so calls with different sizes all work from the same
    // configuration.
    return [rings = std::move(rings)](engine::Vec2 canvasSize) { return Recipes({canvasSize, rings}); };
}

// Tells whether a name leads to a picture, without making any recipe. For consent/panel no row
// matches, but the alias of that name has the target ui/window/panel, which is a row, so the
// answer is true. The ending after an alias prefix is not checked: hint/ring/ followed by any text
// is known too. Each call searches the table from the start, and once more for an alias whose
// prefix fits.
bool PictureCatalogue::Knows(std::string_view name)
{
    // Compares the characters of whole names, so case and slashes count. It serves both the name
    // asked for and the targets of aliases.
    auto named = [](std::string_view wanted) {
        return std::any_of(Entries().begin(), Entries().end(),
                           [wanted](const Entry& entry) { return entry.name == wanted; });
    };
    if (named(name)) return true;
    return std::any_of(Aliases().begin(), Aliases().end(), [&](const SpriteAlias& alias) {
        // Taking substr from position 0 is valid for any name, even an empty or short one: it
        // gives what there is, which then differs from a longer prefix. The prefix is compared
        // first, so the table is searched only for aliases that fit, and an alias whose target is
        // not a row does not make a name known.
        return name.substr(0, alias.prefix.size()) == alias.prefix && named(alias.target);
    });
}
