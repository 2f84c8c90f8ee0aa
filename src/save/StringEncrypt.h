#pragma once

// The scrambler of stored save text. It is not encryption: it keeps a person from reading or
// editing the save by eye. Scrambled text is VERSION_CODE ("2.0") followed by the text with each
// character shifted by a key from a fixed table (SaveConfig::m_scramblerKeys, n entries): the
// character at position i (counted in UTF-16 code units from the first character after the prefix)
// moves k[i mod n] places forward.
//
// Characters move within their own range of Unicode scalar values, wrapping round at its end:
// those of the basic plane (U+0000..U+FFFF without the surrogates U+D800..U+DFFF, 63488 values) stay
// in it, and those above (U+10000..U+10FFFF) stay above. So a shift never lands on a surrogate, the
// result is always valid UTF-8, it keeps its length in UTF-16 code units (the scrambled text has
// exactly three more), and any text, whatever characters it holds, comes back unchanged through
// Decrypt(Encrypt(text)), also after a trip through UTF-8 bytes. Text in and out is UTF-8; bytes
// that are not valid UTF-8 read as U+FFFD.

#include <string>
#include <string_view>
#include <vector>

class StringEncrypt {
public:
    enum class OffsetMode { Encrypt = 0, Decrypt = 1 };

    static constexpr std::string_view VERSION_CODE = "2.0";

    // VERSION_CODE followed by the scrambled text. Encrypt("") is "2.0".
    static std::string Encrypt(std::string_view data);
    // Drops the first three characters (without comparing them with VERSION_CODE) and unscrambles
    // the rest. Text shorter than three characters gives the empty string.
    static std::string Decrypt(std::string_view data);
    // Encrypt or Decrypt by mode; any other mode gives the empty string.
    static std::string Crypt(std::string_view data, OffsetMode mode);
    // One character's step: `c` moved `offset` places forward (Encrypt) or back (Decrypt) within its
    // range (see above); unchanged for any other mode. A surrogate or a value past U+10FFFF, which
    // is not a character, is taken as U+FFFD.
    static char32_t CharOffset(char32_t c, int offset, OffsetMode mode);

    // Number of UTF-16 code units the UTF-8 text takes (its length as the games service counts it).
    static std::size_t Utf16Length(std::string_view text);

    // The key table; set at start-up from the save configuration. Each world has its own (these
    // read and set the current world's, which Encrypt and Decrypt use), starting with the built-in
    // one. An empty table, or one with a key outside 1..4096, is refused with an error line and the
    // table stays as it was.
    static void SetKeyTable(std::vector<int> keys);
    static const std::vector<int>& GetKeyTable();
};
