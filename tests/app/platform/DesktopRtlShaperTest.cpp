#include "app/platform/DesktopRtlShaper.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace {

std::u32string Decode(const std::string& text)
{
    std::optional<std::u32string> codePoints = DesktopRtlShaper::DecodeUtf8(text);
    EXPECT_TRUE(codePoints) << "the shaper's answer is valid UTF-8";
    return codePoints.value_or(U"");
}

bool IsPresentationForm(char32_t c)
{
    return c >= 0xFE70 && c <= 0xFEFF;
}

} // namespace

TEST(DesktopRtlShaper, AHebrewWordComesBackReversed)
{
    DesktopRtlShaper shaper;
    // "שלום", as read, from right to left.
    EXPECT_EQ(shaper.Fix("\u05e9\u05dc\u05d5\u05dd"), "\u05dd\u05d5\u05dc\u05e9");
}

TEST(DesktopRtlShaper, AnArabicWordComesBackJoinedAndReversed)
{
    DesktopRtlShaper shaper;
    // "كتاب" (book): kaf, teh, alef, beh.
    std::u32string fixed = Decode(shaper.Fix("\u0643\u062a\u0627\u0628"));
    ASSERT_EQ(fixed.size(), 4u);
    for (char32_t c : fixed)
        EXPECT_TRUE(IsPresentationForm(c)) << std::hex << static_cast<unsigned>(c);
    // Drawn from the left: beh alone (it follows alef, which does not join forward), alef at the
    // end of a join, teh in the middle, kaf at the start.
    EXPECT_EQ(fixed, (std::u32string{0xFE8F, 0xFE8E, 0xFE98, 0xFEDB}));
}

TEST(DesktopRtlShaper, LamAlefBecomesOneLigatureWithNoFillerLeft)
{
    DesktopRtlShaper shaper;
    // "سلام" (peace): seen, lam, alef, meem; lam and alef join into one glyph.
    std::u32string fixed = Decode(shaper.Fix("\u0633\u0644\u0627\u0645"));
    ASSERT_EQ(fixed.size(), 3u) << "no zero-width filler where the alef was";
    for (char32_t c : fixed)
        EXPECT_TRUE(IsPresentationForm(c) && c != 0xFEFF) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(fixed[1], char32_t{0xFEFC}) << "the lam-alef ligature in its final form";
}

TEST(DesktopRtlShaper, NumbersAndLatinWordsInsideKeepTheirOrder)
{
    DesktopRtlShaper shaper;
    // "level 12" in Hebrew: שלב 12; the number stays readable at the visual left.
    EXPECT_EQ(shaper.Fix("\u05e9\u05dc\u05d1 12"), "12 \u05d1\u05dc\u05e9");
    // A Latin name inside Hebrew text keeps its letters in order.
    std::string fixed = shaper.Fix("\u05e9\u05dc\u05d5\u05dd Orbitra 2024");
    EXPECT_NE(fixed.find("Orbitra 2024"), std::string::npos) << fixed;
    EXPECT_EQ(fixed.substr(fixed.size() - 8), "\u05dd\u05d5\u05dc\u05e9") << "the Hebrew word ends the line";
}

TEST(DesktopRtlShaper, ShapesEachLineOnItsOwn)
{
    DesktopRtlShaper shaper;
    EXPECT_EQ(shaper.Fix("\u05d0\u05d1\n\u05d2\u05d3"), "\u05d1\u05d0\n\u05d3\u05d2")
        << "lines keep their order; only their letters turn";
    EXPECT_EQ(shaper.Fix("\u05d0\u05d1\r\nabc!\n"), "\u05d1\u05d0\r\nabc!\n");
}

TEST(DesktopRtlShaper, TextWithoutRightToLeftLettersComesBackUnchanged)
{
    DesktopRtlShaper shaper;
    for (const char* text : {"", "Hello world", "Level 12!", "(3/5) \u00e9t\u00e9", "\n\n", "12 + 7 = 19"})
        EXPECT_EQ(shaper.Fix(text), text) << text;
}

TEST(DesktopRtlShaper, TextThatIsNotUtf8IsReturnedAsItIsWithALogLine)
{
    DesktopRtlShaper shaper;
    for (const std::string& text :
         {std::string("\xff\xfe"), std::string("\xd7"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80"),
          std::string("\xf4\x90\x80\x80"), std::string("\xd7\xa9\x80")}) {
        engine::LogCapture capture;
        EXPECT_EQ(shaper.Fix(text), text);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not valid UTF-8")) << capture.Dump();
    }
}

TEST(DesktopRtlShaper, DropsDirectionMarksThatALeftToRightRendererWouldDraw)
{
    DesktopRtlShaper shaper;
    // RLM, Hebrew letters, an LTR embedding around "ab", PDF.
    std::u32string fixed = Decode(shaper.Fix("\u200f\u05d0\u05d1 \u202aab\u202c"));
    for (char32_t c : fixed)
        EXPECT_FALSE(c == 0x200F || c == 0x202A || c == 0x202C) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(fixed, U"ab \u05d1\u05d0");
}
