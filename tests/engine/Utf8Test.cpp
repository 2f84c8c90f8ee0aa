/*
 * Checks conversion between UTF-8 bytes and UTF-32 text in both directions, with refusal reported
 * as an empty optional. Tables of byte sequences pin the edges of the encoded lengths and many
 * malformed forms, then a sweep sends the scalar values through encoder and decoder together.
 * DecodeUtf8At works on a position the caller owns, which advances only on success, while
 * DecodeUtf8 accepts or refuses a text as a whole.
 */
#include "engine/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Formats bytes for failure messages: the two bytes of U+00E7 become "C3 A7", and an empty string
// stays empty.
std::string Hex(const std::string& bytes)
{
    std::string out;
    for (char c : bytes) {
        const char digits[] = "0123456789ABCDEF";
        // Where char is signed, 0xC3 is negative and the shift below would index before the array;
        // as unsigned it gives 12 and 3.
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

TEST(Utf8, EveryLengthDecodesAndEncodesAtItsBoundaries)
{
    struct Case {
        char32_t c;
        std::string bytes;
    };
    // Values sit on both sides of each length change, such as 0x7FF and 0x800. NUL needs the
    // explicit length 1, since a plain literal would end at the zero byte.
    const Case cases[] = {
        {0x0000, std::string("\x00", 1)},
        {0x007F, "\x7F"},
        {0x0080, "\xC2\x80"},
        {0x00E7, "\xC3\xA7"}, // ç
        {0x07FF, "\xDF\xBF"},
        {0x0800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"}, // just below the surrogates
        {0xE000, "\xEE\x80\x80"}, // just above them
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F680, "\xF0\x9F\x9A\x80"}, // rocket
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        const auto value = static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(EncodeUtf8(std::u32string(1, c.c)), c.bytes) << std::hex << "U+" << value;
        // The neighbours prove that decoding starts at pos and stops before 'b': for U+00E7, pos
        // goes from 1 to 3.
        const std::string text = "a" + c.bytes + "b";
        std::size_t pos = 1;
        EXPECT_EQ(DecodeUtf8At(text, pos), std::optional<char32_t>(c.c)) << Hex(c.bytes);
        EXPECT_EQ(pos, 1 + c.bytes.size()) << "moved past the whole sequence of " << Hex(c.bytes);
        EXPECT_EQ(DecodeUtf8(text), std::optional<std::u32string>(U"a" + std::u32string(1, c.c) + U"b"))
            << Hex(c.bytes);
    }
}

TEST(Utf8, EveryKindOfBadSequenceIsRefusedWithoutMoving)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Overlong and out-of-range rows have well-formed bit patterns: E0 9F BF would carry 0x7FF,
    // which fits two bytes, and F4 90 80 80 would carry 0x110000.
    const Case cases[] = {
        {"a continuation byte without a lead", "\x80"},
        {"the last continuation byte value alone", "\xBF"},
        {"lead byte 0xF8 (five-byte form)", "\xF8\x88\x80\x80\x80"},
        {"lead byte 0xFF", "\xFF"},
        {"overlong two bytes (0xC0)", "\xC0\x80"},
        {"overlong two bytes (0xC1)", "\xC1\xBF"},
        {"overlong three bytes", "\xE0\x9F\xBF"},
        {"overlong three bytes for NUL", "\xE0\x80\x80"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
        {"first surrogate", "\xED\xA0\x80"},
        {"last surrogate", "\xED\xBF\xBF"},
        {"just above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead byte 0xF5", "\xF5\x80\x80\x80"},
        {"lead byte 0xF7 at its largest", "\xF7\xBF\xBF\xBF"},
        {"truncated two bytes", "\xC3"},
        {"truncated three bytes", "\xE2\x82"},
        {"truncated four bytes", "\xF0\x9F\x9A"},
        {"a missing continuation byte", "\xC3\x28"},
        {"an ASCII byte where the third byte belongs", "\xE2\x82\x28"},
        {"a new lead where the last byte belongs", "\xF0\x9F\x9A\xC3\xA7"},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(DecodeUtf8At(c.bytes, pos), std::nullopt) << c.what;
        EXPECT_EQ(pos, 0u) << c.what << ": a refused sequence does not move the position";
        // Anywhere in a text, one bad sequence refuses the whole of it.
        EXPECT_EQ(DecodeUtf8("ok " + c.bytes + " ok"), std::nullopt) << c.what;
        // Here the bad sequence follows a valid one and ends the text, so a truncated form has no
        // byte after it.
        EXPECT_EQ(DecodeUtf8("\xC3\xA7" + c.bytes), std::nullopt) << c.what;
    }
}

TEST(Utf8, EmptyTextIsValidAndEmptyAndTheEndHoldsNothing)
{
    EXPECT_EQ(DecodeUtf8(""), std::optional<std::u32string>(U""));
    EXPECT_EQ(EncodeUtf8(U""), "");
    // A position equal to the size is a permitted argument.
    std::size_t pos = 2;
    EXPECT_EQ(DecodeUtf8At("ab", pos), std::nullopt);
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8, EveryScalarValueRoundTrips)
{
    std::u32string all;
    all.reserve(0x110000 - 0x800);
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
    // Checking the size separately catches a wrong encoded length that a matching decoder error
    // would hide.
    const std::string bytes = EncodeUtf8(all);
    // 128 one-byte, 1920 two-byte, 61440 three-byte (the surrogates left out), 1048576 four-byte.
    EXPECT_EQ(bytes.size(), std::size_t{128 + 1920 * 2 + 61440 * 3 + 1048576 * 4});
    const std::optional<std::u32string> decoded = DecodeUtf8(bytes);
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(*decoded == all) << "a code point did not come back as itself";
}

TEST(Utf8, AppendAddsToWhatIsThere)
{
    std::string out = "x";
    AppendUtf8(0x00E7, out);
    AppendUtf8(U'y', out);
    EXPECT_EQ(out, "x\xC3\xA7y");
}

} // namespace
} // namespace engine
