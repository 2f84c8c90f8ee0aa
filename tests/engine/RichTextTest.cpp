/*
 * Runs colour mark-up through the parser, the tag stripper and the hex colour reader, and compares
 * the results with fixed expectations. The parser cases sit in one table, each with a label that
 * names it when it fails. The strip and hex tests then cover the same rules from the side of the
 * shown text and of a single colour value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RichText.h"

using namespace engine;

namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Writes spans as "[12](1.000000 0.000000 0.000000 1.000000)", leaving out the brackets after an
// uncoloured one. It serves the failure message only, where gtest evaluates it just when the
// comparison fails.
std::string Describe(const std::vector<TextSpan>& spans)
{
    std::string out;
    for (const TextSpan& span : spans) {
        out += "[" + span.text + "]";
        if (span.color)
            out += "(" + std::to_string(span.color->r) + " " + std::to_string(span.color->g) + " " +
                   std::to_string(span.color->b) + " " + std::to_string(span.color->a) + ")";
    }
    return out;
}

} // namespace

TEST(RichText, ParsesTheColourMarkUp)
{
    struct Case {
        const char* what;
        std::string markup;
        std::vector<TextSpan> spans;
    };
    // A tag that is malformed or has no partner stays in the text as written, and its neighbours
    // join it in one span. A closing tag pairs with the nearest open one: in
    // "<color=#FF0000>a<color=#00FF00>b</color>" it ends the green, so the red tag is left as
    // text. After a nested span closes, the outer colour applies again.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"plain", "Hello, pilot", {{"Hello, pilot", std::nullopt}}},
        {"one colour span",
         "Level <color=#FF0000>12</color> done",
         {{"Level ", std::nullopt}, {"12", kRed}, {" done", std::nullopt}}},
        {"nested",
         "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
         {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"alpha", "<color=#0000FF80>x</color>", {{"x", Color{0.0f, 0.0f, 1.0f, 128.0f / 255.0f}}}},
        {"any case", "<COLOR=#ff0000>x</Color>", {{"x", kRed}}},
        {"unclosed tag", "<color=#FF0000>red", {{"<color=#FF0000>red", std::nullopt}}},
        {"unclosed outer, closed inner",
         "<color=#FF0000>a<color=#00FF00>b</color>",
         {{"<color=#FF0000>a", std::nullopt}, {"b", kGreen}}},
        {"stray close", "a</color>b", {{"a</color>b", std::nullopt}}},
        {"bad hex digit", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        {"short hex", "<color=#F00>x</color>", {{"<color=#F00>x</color>", std::nullopt}}},
        {"colour name", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        {"no closing bracket", "<color=#FF0000 x</color>", {{"<color=#FF0000 x</color>", std::nullopt}}},
        {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        {"angle brackets as text", "1 < 2 > 0 <", {{"1 < 2 > 0 <", std::nullopt}}},
        {"recovers after a broken tag",
         "<color=<color=#FF0000>x</color>",
         {{"<color=", std::nullopt}, {"x", kRed}}},
        {"empty span dropped", "a<color=#FF0000></color>b", {{"ab", std::nullopt}}},
        {"same colours merged", "<color=#FF0000>a</color><color=#ff0000>b</color>", {{"ab", kRed}}},
        {"non-ASCII around tags",
         "ação <color=#FF0000>café ☕</color> 日本語",
         {{"ação ", std::nullopt}, {"café ☕", kRed}, {" 日本語", std::nullopt}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextSpan> spans = RichText::Parse(c.markup);
        EXPECT_EQ(spans, c.spans) << c.what << ": got " << Describe(spans);
    }
}

TEST(RichText, StripTagsKeepsWhatIsShown)
{
    EXPECT_EQ(RichText::StripTags("Get <color=#FFD700>3 stars</color> to unlock"), "Get 3 stars to unlock");
    // A tag without its closing partner is shown as text, so stripping has to leave it in.
    EXPECT_EQ(RichText::StripTags("<color=#FFD700>unclosed"), "<color=#FFD700>unclosed");
    EXPECT_EQ(RichText::StripTags("日本<color=#FFFFFF>語</color>"), "日本語");
}

TEST(RichText, HexColours)
{
    // Six digits give an opaque colour, and eight add alpha as the last pair.
    EXPECT_EQ(RichText::ParseHexColor("#336699"), Color::FromRgb(0x336699));
    EXPECT_EQ(RichText::ParseHexColor("#FFFFFF00"), (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    // "#33669Z" and "#33 699" have the right length and fail on one character; the others have a
    // wrong digit count or a missing or doubled '#'.
    for (const char* bad : {"", "#", "336699", "#33669", "#3366999", "#33669Z", "#33 699", "##336699"})
        EXPECT_FALSE(RichText::ParseHexColor(bad).has_value()) << '"' << bad << '"';
}
