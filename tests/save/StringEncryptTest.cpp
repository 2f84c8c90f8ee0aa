/*
 * Checks a reversible text scrambler: Encrypt writes the prefix "2.0" and shifts each character
 * forward by a key from a repeating table, and Decrypt drops the prefix and shifts back. Shifts
 * wrap at the ends of a range and jump over the surrogates, so the result stays valid UTF-8. The
 * key table is shared static state, so expected values are computed from GetKeyTable instead of
 * being written out. Fixed texts and range edges come first, then random texts, then bad input.
 */
#include "save/StringEncrypt.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/LogCapture.h"
#include "engine/Utf8.h"

namespace {

using Mode = StringEncrypt::OffsetMode;

std::string Utf8(char32_t c)
{
    return engine::EncodeUtf8(std::u32string(1, c));
}

// nlohmann refuses to write a string that is not valid UTF-8 (a lone surrogate included).
bool IsValidUtf8(const std::string& text)
{
    // Building the json value only stores the bytes; it is dump that checks them and throws.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(StringEncrypt, EmptyTextIsJustThePrefixAndBack)
{
    EXPECT_EQ(StringEncrypt::Encrypt(""), "2.0");
    EXPECT_EQ(StringEncrypt::Decrypt("2.0"), "");
    EXPECT_EQ(StringEncrypt::VERSION_CODE, "2.0");
}

TEST(StringEncrypt, ScrambledTextIsThreeUnitsLongerAndStartsWithTheVersion)
{
    // Length is counted in UTF-16 units, not bytes: "ção" is 3 units in 5 bytes, and the rocket
    // alone is 2 units in 4 bytes.
    for (const std::string text : {"{\"m_bRateEnabled\":true}", "ção", "\xF0\x9F\x9A\x80 rocket"}) {
        const std::string scrambled = StringEncrypt::Encrypt(text);
        EXPECT_EQ(scrambled.substr(0, 3), "2.0");
        EXPECT_EQ(StringEncrypt::Utf16Length(scrambled), StringEncrypt::Utf16Length(text) + 3) << text;
        EXPECT_NE(scrambled.substr(3), text) << "the text is not scrambled";
    }
}

TEST(StringEncrypt, AnyTextRoundTripsAndStaysValidUtf8)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // The control-character text passes its length of 4 explicitly, because a plain C string would
    // end at its leading NUL.
    const std::vector<Case> cases = {
        {"JSON", "{\"m_levelData\":[{\"m_nMaxLevelReached\":12}],\"m_strUASource\":\"fb\"}"},
        {"accents", "ação, Ärger, naïve, Ελληνικά"},
        {"right to left", "مرحبا بالعالم"},
        {"CJK", "星の輪"},
        {"emoji (two UTF-16 units)", "\xF0\x9F\x9A\x80\xF0\x9F\x8C\x8D"},
        {"just below the surrogates", Utf8(0xD7FF) + Utf8(0xD7FE) + Utf8(0xD7F0)},
        {"just above the surrogates", Utf8(0xE000) + Utf8(0xE001)},
        {"top of the basic plane (wraps)", Utf8(0xFFFF) + Utf8(0xFFFE) + Utf8(0xFFF5) + Utf8(0xFFFD)},
        {"top of all code points (wraps)", Utf8(0x10FFFF) + Utf8(0x10FFFE)},
        {"control characters", std::string("\0\x01\x1F\x7F", 4)},
    };
    for (const Case& c : cases) {
        const std::string scrambled = StringEncrypt::Encrypt(c.text);
        EXPECT_TRUE(IsValidUtf8(scrambled)) << c.what << ": a shift landed on a surrogate";
        EXPECT_EQ(StringEncrypt::Decrypt(scrambled), c.text) << c.what;
        // The saved game holds the UTF-8 bytes: a copy through a byte buffer reads back the same.
        const std::vector<unsigned char> bytes(scrambled.begin(), scrambled.end());
        EXPECT_EQ(StringEncrypt::Decrypt(std::string(bytes.begin(), bytes.end())), c.text) << c.what;
    }
}

TEST(StringEncrypt, RandomTextsOfEveryCharacterRoundTrip)
{
    // The fixed seed repeats the same texts on every run with the same library, so a reported run
    // number can be reproduced.
    std::mt19937 random(20240611u);
    // The range is shorter by the 0x800 surrogates, and values from 0xD800 up are moved past them:
    // 0xD7FF stays, 0xD800 becomes 0xE000 and the top value 0x10F7FF becomes 0x10FFFF. Each real
    // character is thus equally likely.
    std::uniform_int_distribution<std::uint32_t> anyCodePoint(0, 0x10FFFF - 0x800);
    std::uniform_int_distribution<int> length(0, 64);
    for (int run = 0; run < 2000; ++run) {
        std::string text;
        for (int i = length(random); i > 0; --i) {
            std::uint32_t c = anyCodePoint(random);
            if (c >= 0xD800) c += 0x800; // skip the surrogates: they are not characters
            text += Utf8(c);
        }
        const std::string scrambled = StringEncrypt::Encrypt(text);
        ASSERT_TRUE(IsValidUtf8(scrambled)) << "run " << run;
        ASSERT_EQ(StringEncrypt::Decrypt(scrambled), text) << "run " << run;
    }
}

TEST(StringEncrypt, TheKeyTableRepeatsEveryNCharacters)
{
    const std::size_t n = StringEncrypt::GetKeyTable().size();
    // With a single key every position would shift alike, and the comparisons below could not show
    // where the table repeats.
    ASSERT_GT(n, 1u);
    // Long enough to enter the table a third time: with n = 4 there are nine characters, and
    // positions 0, 4 and 8 share the first key.
    const std::string text(2 * n + 1, 'a');
    const std::string scrambled = StringEncrypt::Encrypt(text);
    ASSERT_EQ(scrambled.size(), text.size() + 3); // ASCII plus small keys stays one byte each
    EXPECT_EQ(scrambled[3 + n], scrambled[3]);
    EXPECT_EQ(scrambled[3 + 2 * n], scrambled[3]);
    EXPECT_EQ(scrambled[3 + n + 1], scrambled[3 + 1]);
    EXPECT_EQ(static_cast<int>(scrambled[3]), 'a' + StringEncrypt::GetKeyTable()[0]);
}

TEST(StringEncrypt, KeyPositionsCountUtf16UnitsSoACharacterAboveTheBasicPlaneTakesTwo)
{
    // The literal below is split because a hex escape takes in all hex digits that follow, and
    // would swallow the 'a'.
    const std::vector<int>& keys = StringEncrypt::GetKeyTable();
    // After one supplementary character the next one is at position 2.
    const std::string scrambled = StringEncrypt::Encrypt("\xF0\x9F\x9A\x80"
                                                         "a");
    EXPECT_EQ(static_cast<int>(scrambled.back()), 'a' + keys[2 % keys.size()]);
}

TEST(StringEncrypt, CharOffsetMovesWithinItsRangeAndSkipsTheSurrogates)
{
    struct Case {
        char32_t c;
        int offset;
        Mode mode;
        char32_t expected;
    };
    // Wrapping stays inside one of two ranges, 0 to FFFF or 10000 to 10FFFF, so a character keeps
    // its number of UTF-16 units and later key positions do not move. One step up from D7FF gives
    // E000. An unknown mode returns the character unchanged, while a lone surrogate becomes FFFD
    // even with offset 0.
    for (const Case& c :
         {Case{'a', 3, Mode::Encrypt, 'd'}, Case{'d', 3, Mode::Decrypt, 'a'},
          Case{0xD7FF, 1, Mode::Encrypt, 0xE000}, Case{0xE000, 1, Mode::Decrypt, 0xD7FF},
          Case{0xFFFF, 1, Mode::Encrypt, 0x0000}, Case{0x0000, 1, Mode::Decrypt, 0xFFFF},
          Case{0x10FFFF, 1, Mode::Encrypt, 0x10000}, Case{0x10000, 1, Mode::Decrypt, 0x10FFFF},
          Case{'a', 3, static_cast<Mode>(2), 'a'}, Case{0xD800, 0, Mode::Encrypt, 0xFFFD}})
        EXPECT_EQ(StringEncrypt::CharOffset(c.c, c.offset, c.mode), c.expected)
            << std::hex << "U+" << static_cast<std::uint32_t>(c.c) << " by " << c.offset;
}

TEST(StringEncrypt, OtherModesAndTooShortTextGiveTheEmptyString)
{
    // Unlike CharOffset, which passes the character through, Crypt gives no text at all for an
    // unknown mode.
    EXPECT_EQ(StringEncrypt::Crypt("abc", static_cast<Mode>(7)), "");
    // Fewer than three units cannot hold the version prefix, so there is nothing to decrypt.
    for (const char* shortText : {"", "2", "2."})
        EXPECT_EQ(StringEncrypt::Decrypt(shortText), "") << shortText;
}

TEST(StringEncrypt, BrokenUtf8ReadsAsReplacementCharactersWithoutHarm)
{
    // After the prefix come a lead byte without its continuation, a byte that UTF-8 never uses,
    // and the surrogate D800 encoded as three bytes. The test asks for valid output, not for a
    // particular number of replacements.
    const std::string broken = "2.0\xC3\x28\xFF\xED\xA0\x80";
    const std::string plain = StringEncrypt::Decrypt(broken);
    EXPECT_TRUE(IsValidUtf8(plain));
}

TEST(StringEncrypt, ABadKeyTableIsRefusedAndTheOldOneStays)
{
    // Taken as a copy, since a reference could follow a wrongly accepted table and still compare
    // equal.
    const std::vector<int> before = StringEncrypt::GetKeyTable();
    // One bad key refuses the whole table: the 3 and 5 around the 0 are not taken over.
    for (std::vector<int> bad :
         {std::vector<int>{}, std::vector<int>{3, 0, 5}, std::vector<int>{-2}, std::vector<int>{5000}}) {
        engine::LogCapture capture;
        StringEncrypt::SetKeyTable(bad);
        EXPECT_EQ(capture.ErrorCount(), 1u);
        EXPECT_EQ(StringEncrypt::GetKeyTable(), before);
    }
}

} // namespace
