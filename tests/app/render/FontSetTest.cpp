/*
 * Checks how text is split into characters and how each character is given a script. One table
 * pins code points to scripts, the other feeds byte strings to the decoder and compares everything
 * that comes out.
 */
#include "render/FontSet.h"

#include <gtest/gtest.h>

TEST(FontSet, EachScriptGoesToItsFont)
{
    struct Case {
        char32_t c;
        FontSet::Script script;
    };
    // Several alphabets share one answer: Cyrillic and Greek count as Latin, while Hangul,
    // katakana and fullwidth forms count as Cjk.
    const Case cases[] = {
        {U'A', FontSet::Script::Latin},    {U'é', FontSet::Script::Latin},
        {U'Ж', FontSet::Script::Latin},    {U'Ω', FontSet::Script::Latin},
        {0x0645, FontSet::Script::Arabic}, {0xFEF5, FontSet::Script::Arabic},
        {0x05D0, FontSet::Script::Hebrew}, {0x0938, FontSet::Script::Devanagari},
        {0x0E14, FontSet::Script::Thai},   {0xB808, FontSet::Script::Cjk},
        {0x5173, FontSet::Script::Cjk},    {0x30AB, FontSet::Script::Cjk},
        {0xFF01, FontSet::Script::Cjk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontSet::ScriptOf(c.c), c.script) << "U+" << std::hex << static_cast<int>(c.c);
}

TEST(FontSet, DecodesUtf8AndSkipsBrokenBytesOneAtATime)
{
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xEB\xA0\x88\xEB\xB2\xA8", {0xB808, 0xBCA8}},
        {"\xF0\x9F\x8C\x8C", {0x1F30C}},
        {"\xC3", {0xFFFD}},                     // cut off
        {"\xE0\x41\x42", {0xFFFD, U'A', U'B'}}, // a bad continuation byte is text of its own
        {"\xFF"
         "b",
         {0xFFFD, U'b'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // The loop has no step of its own: NextCodePoint moves i forward, past one byte for a
        // broken sequence, so E0 41 42 gives U+FFFD, A, B.
        for (std::size_t i = 0; i < c.text.size();)
            decoded.push_back(FontSet::NextCodePoint(c.text, i));
        EXPECT_EQ(decoded, c.expected) << "for a string of " << c.text.size() << " bytes";
    }
}
