#pragma once

// Authored JSON files (configuration assets, levels, packages): how they are written, so that a
// person can read and diff them, and the read-check-fall-back steps every configuration loader
// takes, so that a missing or bad file costs one log line and never the game's start.
//
//     std::string text = engine::WriteReadableRecord(config, "the game configuration");
//     bool ok = engine::ReadCheckedRecord(text, "game_config.json", config, error, CheckGameConfig);
//     GameConfig loaded = engine::LoadCheckedRecord<GameConfig>("config/game_config.json",
//                                                               "game configuration", ReadGameConfig);
//
// Contents
//   1. Readable text            ToReadableJsonText, WriteReadableRecord
//   2. Reading and loading      ReadCheckedRecord, LoadCheckedRecord
//   3. Check helpers            JsonNumberText, CheckColorFractions

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JsonRecord.h"
#include "engine/Math.h"

namespace engine {

// ---------------------------------------------------------------------------------------------------
// 1. Readable text

// Column limit for a value kept on one line, indent and member name included.
inline constexpr std::size_t kReadableJsonLineWidth = 120;

// Pretty-printed with two-space indents, except that any value whose one-line form fits within
// kReadableJsonLineWidth stays on one line ({"x": -250, "y": 0}, a ring slot, a list of cut
// angles). Ends with a newline; any JSON parser reads it. Strings that are not valid UTF-8 get
// U+FFFD for their bad bytes.
std::string ToReadableJsonText(const OrderedJson& json);

namespace detail {
// Logs "Could not write <what>: <reason>" and returns "".
std::string ReadableWriteFailed(std::string_view what, const char* reason);
} // namespace detail

// A record (members in declaration order) as readable text. `what` names it in the error line
// ("the game configuration", "a level") should writing fail, which only running out of memory does;
// the result is then "".
template <JsonCodable T> std::string WriteReadableRecord(const T& record, std::string_view what)
{
    try {
        return ToReadableJsonText(ToJson(record));
    } catch (const std::exception& e) {
        return detail::ReadableWriteFailed(what, e.what());
    }
}

// ---------------------------------------------------------------------------------------------------
// 2. Reading and loading

// Reads `text` into a copy of `out` (so members the text lacks keep the values `out` had), then
// asks `check(const T&)` for the first fault, "" when there is none. True with `out` replaced, or
// false with `out` untouched and the message in `error`, each prefixed with "<fileName>: ":
// the reader's message ("m_n: expected integer, got string", "malformed JSON: ..."), the check's
// fault, or "could not be read: <reason>" should anything throw.
template <JsonCodable T, class Check>
bool ReadCheckedRecord(std::string_view text, std::string_view fileName, T& out, std::string& error,
                       Check check)
{
    try {
        T candidate = out;
        if (const JsonReadResult read = FromJsonText(text, candidate); !read) {
            error = std::string(fileName) + ": " + read.error;
            return false;
        }
        if (const std::string fault = check(candidate); !fault.empty()) {
            error = std::string(fileName) + ": " + fault;
            return false;
        }
        out = std::move(candidate);
        return true;
    } catch (const std::exception& e) {
        error = std::string(fileName) + ": could not be read: " + e.what();
        return false;
    }
}

namespace detail {
// The file's text from the data folder (engine::Resources), or nothing with the error line
// "[Config] <path>: missing or unreadable; using the built-in <what>".
std::optional<std::string> ReadConfigText(std::string_view relativePath, std::string_view what);
// Logs "[Config] <error>; using the built-in <what>".
void LogConfigRejected(const std::string& error, std::string_view what);
} // namespace detail

// A configuration asset from the data folder: `read(text, relativePath, T& out, std::string& error)`
// fills `fallback` from the file's text (a ReadCheckedRecord-style reader, which leaves `out`
// untouched on failure). A missing file or one `read` refuses gives `fallback` as it came, with one
// error line naming the file and saying that the built-in `what` ("game configuration") is used.
template <class T, class ReadFn>
T LoadCheckedRecord(std::string_view relativePath, std::string_view what, ReadFn read, T fallback = T{})
{
    const std::optional<std::string> text = detail::ReadConfigText(relativePath, what);
    if (!text) return fallback;
    std::string error;
    if (!read(*text, relativePath, fallback, error)) detail::LogConfigRejected(error, what);
    return fallback;
}

// ---------------------------------------------------------------------------------------------------
// 3. Check helpers

// A float as a JSON file shows it: the fewest digits that read back to it (0.1f is "0.1"), "null"
// for NaN and the infinities.
std::string JsonNumberText(float value);

// "" when every channel of `color` lies in 0..1; otherwise, for the first that does not (NaN
// included), "<field>.<r|g|b|a>: <value> is outside 0..1 (colour channels are fractions)".
std::string CheckColorFractions(const Color& color, const std::string& field);

} // namespace engine
