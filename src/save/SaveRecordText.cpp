/*
 * Guards the decoding of stored records: the length check runs before any unscrambling, the
 * three-line report after parsing or a list limit fails, and both shorten the text they quote.
 */
#include "save/SaveRecordText.h"

#include "engine/Log.h"

std::string SaveRecordText::ForLog(std::string_view text)
{
    if (text.size() <= c_nMaxLoggedLength) return std::string(text);
    std::size_t cut = c_nMaxLoggedLength;
    // Do not cut a UTF-8 sequence in two.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // With a character starting at byte 1999 of 2500, 1999 bytes are kept and 501 reported.
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

bool SaveRecordText::CheckLength(std::string_view data, bool bLog)
{
    // Counts UTF-16 units, as Decrypt does when skipping the prefix. A character takes at most
    // four bytes, so the first twelve settle it without walking the whole text.
    if (StringEncrypt::Utf16Length(data.substr(0, StringEncrypt::VERSION_CODE.size() * 4)) <
        StringEncrypt::VERSION_CODE.size()) {
        if (bLog)
            engine::Log::Error("[BI.SaveService] Player save too short to read (" +
                               std::to_string(data.size()) + " bytes, shorter than the prefix \"" +
                               std::string(StringEncrypt::VERSION_CODE) + "\"): " + ForLog(data));
        return false;
    }
    // Exactly 4194304 bytes still pass.
    if (data.size() > c_nMaxTextLength) {
        if (bLog)
            engine::Log::Error("[BI.SaveService] Player save too long to read (" +
                               std::to_string(data.size()) + " bytes, at most " +
                               std::to_string(c_nMaxTextLength) + "): " + ForLog(data));
        return false;
    }
    return true;
}

void SaveRecordText::LogUnreadable(std::string_view data, std::string_view json, std::string_view why)
{
    engine::Log::Error("Invalid encrypted player save: " + ForLog(data));
    engine::Log::Error("Invalid decrypted player save: " + ForLog(json));
    engine::Log::Error("[BI.SaveService] Player save could not be read: " + std::string(why));
}
