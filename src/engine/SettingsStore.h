#pragma once

// The engine's key-value store: int, float and string values by key, kept in memory and saved to
// one file in the app's data folder (e.g. "<dataFolder>/settings.json"). The game uses it the way a
// phone app uses its preferences. Main thread only.
//
// Lifetime: the constructor loads the file; Set/Delete change memory only; Save() writes the file,
// and the owner calls it when the values must survive (on pause and quit, after progress).
//
// The file is a JSON object a person can read and edit:
//     { "m_nLastLevel": 12, "m_fMusicVolume": 0.8, "m_playerName": "Ana" }
// An integer is an int value, a number with a fraction or exponent a float, a string a string.
// Floats are written with ".0" when whole, so the type survives. Two rare cases use a marked form:
// - a key or string that is not valid UTF-8 (or that happens to begin with the marker) is written as
//   "\u0000hex:" followed by the bytes in hex, so any byte sequence round-trips unchanged;
// - a float NaN or infinity is written as {"float": "nan"}, {"float": "inf"} or {"float": "-inf"}.
//
// Saving is crash safe: the text goes to "<file>.tmp" in the same folder, is flushed to disk, then
// renamed over the file, and the folder is flushed; a crash or power cut at any moment leaves the old
// file or the new one, never a torn one. A leftover "<file>.tmp" is removed by the next Load.
//
// Bad files never stop the game, and no call throws:
// - missing file: empty store, nothing logged;
// - unreadable file (empty, truncated, not JSON, not an object): moved aside to
//   "<file>.unreadable-<n>" (never deleted), an error naming both files is logged, the store starts
//   empty (should the move itself fail, that is logged too, and the next Save replaces the file);
// - a file that cannot be opened at all (no permission, a folder in its place): error logged, empty
//   store, the file left where it is;
// - one bad entry in an otherwise good file (a value that is not an int, float or string, an integer
//   outside int's range, a damaged marked form): that entry is skipped with an error line naming the
//   file and the key; the rest loads. The next Save drops it.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // Loads at once (see Load). The folder is not created: it is the app's data folder.
    explicit SettingsStore(std::filesystem::path filePath);

    // Replaces every value in memory with the file's, dropping unsaved changes. Returns true when the
    // file was read or does not exist; false when it was unreadable (the store is then empty).
    bool Load();
    // Writes every value to the file, crash safely. Returns false, with an error logged, if the file
    // could not be written (folder missing, disk full, no permission); the old file is then intact.
    bool Save();

    bool HasKey(std::string_view key) const;
    // The value stored under key, or defaultValue when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Stores the value under key, replacing whatever the key held, of any type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& GetFilePath() const { return m_filePath; }

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    std::string ToText() const;
    // Parses the file's text into m_values; false if the text as a whole is unusable, with why.
    bool FromText(std::string_view text, std::string& whyUnreadable);
    void MoveAside(const std::string& whyUnreadable);

    std::filesystem::path m_filePath;
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace engine
