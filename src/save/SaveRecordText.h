#pragma once

// Turns a save record into its stored text and back: the record's JSON text scrambled by
// StringEncrypt ("2.0" + scrambled JSON). Used by the save pipeline for both records and by the
// cloud save service to read the two versions of a saved-game conflict.
//
// Reading never fails: text that cannot be read gives a fresh record, and the status says why.
//   empty text                          eEmpty, silently (no record stored)
//   shorter than the three-character prefix, or longer than c_nMaxTextLength
//                                       eUnreadable, one error line
//   not JSON, JSON that is not an object of the record's shape, a member of the wrong type or out
//   of range, a list longer than the record allows
//                                       eUnreadable, the error lines "Invalid encrypted player save: "
//                                       + the stored text, "Invalid decrypted player save: " + the
//                                       unscrambled text, and one naming what is wrong
// Logged texts are cut to c_nMaxLoggedLength characters.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"
#include "save/StringEncrypt.h"

class SaveRecordText {
public:
    enum class eReadStatus { eRead, eEmpty, eUnreadable };

    // Stored text longer than this (in bytes) is refused unread: no real save comes near it.
    static constexpr std::size_t c_nMaxTextLength = 4u * 1024u * 1024u;
    static constexpr std::size_t c_nMaxLoggedLength = 2000;

    // GetEncryptedString: the stored text of a record.
    template <class W> static std::string Encode(const W& record)
    {
        return StringEncrypt::Encrypt(engine::ToJsonText(record));
    }

    // GetDecryptedObject: the record the stored text holds, or a fresh W (see the table above).
    // `bLog` false: nothing is logged, for a caller that reports the unreadable text in its own line.
    template <class W> static W Decode(std::string_view data, eReadStatus* status = nullptr, bool bLog = true)
    {
        W record;
        const eReadStatus result = DecodeInto(data, record, bLog);
        if (status) *status = result;
        return result == eReadStatus::eRead ? record : W{};
    }

    // `text` cut for a log line.
    static std::string ForLog(std::string_view text);

private:
    template <class W> static eReadStatus DecodeInto(std::string_view data, W& record, bool bLog)
    {
        if (data.empty()) return eReadStatus::eEmpty;
        if (!CheckLength(data, bLog)) return eReadStatus::eUnreadable;
        const std::string json = StringEncrypt::Decrypt(data);
        if (const engine::JsonReadResult result = engine::FromJsonText(json, record); !result) {
            if (bLog) LogUnreadable(data, json, result.error);
            return eReadStatus::eUnreadable;
        }
        if (const std::string oversized = record.FindOversizedList(); !oversized.empty()) {
            if (bLog) LogUnreadable(data, json, oversized);
            return eReadStatus::eUnreadable;
        }
        return eReadStatus::eRead;
    }

    static bool CheckLength(std::string_view data, bool bLog);
    static void LogUnreadable(std::string_view data, std::string_view json, std::string_view why);
};
