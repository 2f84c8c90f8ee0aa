/*
 * Keeps int, float and string settings in memory and stores them as one JSON object on disk. Load
 * reads the file whole, and FromText turns each entry back into a value, skipping damaged ones; a
 * file that cannot be parsed is renamed out of the way by MoveAside. Save goes the other way
 * through ToText, writing a temporary file that replaces the real one by rename. Getters and
 * setters touch only the map in memory, so changes reach the disk only when Save is called. Bytes
 * and floats that JSON cannot hold are written in marked forms that the reader undoes.
 */
#include "engine/SettingsStore.h"

#include <cerrno>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

// POSIX file calls, kept to this file: the standard library has no fsync, and a save is only crash
// safe if the new file and the rename reach the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileDescriptor.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Marks a key or string written as hex bytes. It begins with NUL, which no typed text starts with.
constexpr std::string_view kHexMarker("\0hex:", 5);
// JSON has no literal for NaN or the infinities, so these are written as an object with this
// single key, such as {"float": "-inf"}.
constexpr std::string_view kFloatMarkerKey = "float";

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): exactly what nlohmann
// accepts when writing, so a string that passes here can always be dumped.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        // The cast matters: where char is signed, bytes from 0x80 up would be negative and pass
        // for ASCII.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80; // allowed range of the second byte
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
        // characters. They fall through to the rejection below, as do stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;  // overlong
            if (lead == 0xED) high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;  // overlong
            if (lead == 0xF4) high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text; checking here keeps the reads below in
        // bounds.
        if (size - i < length) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        // Only the second byte has a narrowed range; the third and fourth may be anything from
        // 0x80 to 0xBF.
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

std::string EncodeText(std::string_view bytes)
{
    // Text that already begins with the marker is encoded too, even if valid, or DecodeText would
    // take it for hex and return other bytes. A lone byte 0xFF becomes the marker followed by
    // "ff".
    if (IsValidUtf8(bytes) && !bytes.starts_with(kHexMarker)) return std::string(bytes);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(kHexMarker);
    text.reserve(kHexMarker.size() + bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // High half first, the order DecodeText expects: 0xC3 gives "c3".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Not a hex digit. Zero would not do as the signal, being a digit's value.
    return -1;
}

// The bytes a key or string from the file stands for; false if its marked form is damaged.
bool DecodeText(std::string_view text, std::string& bytes)
{
    if (!text.starts_with(kHexMarker)) {
        bytes.assign(text);
        return true;
    }
    const std::string_view hex = text.substr(kHexMarker.size());
    // Each byte takes two digits, so an odd count means some were lost or added.
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        // The output may hold part of the bytes by now; callers must use it only when the result
        // is true.
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>((high << 4) | low);
    }
    return true;
}

Json EncodeFloat(float value)
{
    // These two cases come first because only finite values can be written as JSON numbers.
    // FromText recognises the same three names.
    if (std::isnan(value)) return Json{{kFloatMarkerKey, "nan"}};
    if (std::isinf(value)) return Json{{kFloatMarkerKey, value > 0 ? "inf" : "-inf"}};
    const Json number = detail::FloatForJson(value);
    return number;
}

// A path as a person reads it in a log line.
std::string Shown(const std::filesystem::path& path)
{
    return path.string();
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix)
{
    std::filesystem::path result = path;
    // Appends to the file name without a separator, so "a.json" becomes "a.json.tmp" beside it.
    // Staying in the same folder is what lets a rename swap the files in one step.
    result += suffix;
    return result;
}

std::filesystem::path TempPathFor(const std::filesystem::path& path)
{
    return WithSuffix(path, ".tmp");
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path, and opening an empty path fails, so the current folder
    // is named explicitly.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Missing is kept apart from Failed because a first run has no file yet, which Load treats as
// success with empty settings.
enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& text, int& error)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        error = errno;
        return error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = errno;
        return ReadOutcome::Failed;
    }
    // Opening a directory for reading succeeds on POSIX, so the kind is checked here. Everything
    // that is not a regular file is reported with this one error.
    if (!S_ISREG(info.st_mode)) {
        error = EISDIR;
        return ReadOutcome::Failed;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof(buffer));
        // A count of zero is the end of the file; a short read is not, so the loop goes on after
        // one.
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the call before any data came; nothing was lost, so it is tried
            // again.
            if (errno == EINTR) continue;
            error = errno;
            return ReadOutcome::Failed;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return ReadOutcome::Read;
}

// 0 or an errno value.
int WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take only part of the text. If 60 of 100 bytes were accepted, the next round
        // offers the remaining 40.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path filePath) : m_filePath(std::move(filePath))
{
    Load();
}

// Returns true when the file was read and parsed or does not exist, and false otherwise. In every
// case the values from before the call are gone.
bool SettingsStore::Load()
{
    try {
        m_values.clear();

        // Only a rename publishes a save, so a temporary file is never the truth: a crash left it.
        const std::filesystem::path temp = TempPathFor(m_filePath);
        // Failure is ignored, since normally there is no such file to remove.
        if (::unlink(temp.c_str()) == 0)
            Log::Info("Removed " + Shown(temp) + ", left by an interrupted save of the settings");

        std::string text;
        int error = 0;
        switch (ReadWholeFile(m_filePath, text, error)) {
        case ReadOutcome::Missing:
            return true;
        case ReadOutcome::Failed:
            // The file stays where it is: it could not be read, so nothing is known about its
            // content.
            Log::Error("Could not read settings file " + Shown(m_filePath) + ": " + ErrorText(error) +
                       "; starting with empty settings");
            return false;
        case ReadOutcome::Read:
            break;
        }

        std::string whyUnreadable;
        if (FromText(text, whyUnreadable)) return true;
        m_values.clear();
        // Moving the file keeps its content for inspection; left in place, it would be replaced by
        // the next Save.
        MoveAside(whyUnreadable);
        return false;
    } catch (const std::exception& e) {
        m_values.clear();
        Log::Error("Could not load settings file " + Shown(m_filePath) + ": " + e.what());
        return false;
    }
}

// Fails only when the text as a whole is not a JSON object. A bad entry is logged and skipped so
// that it does not cost the user the other settings.
bool SettingsStore::FromText(std::string_view text, std::string& whyUnreadable)
{
    Json root;
    JsonReadResult parsed = detail::ParseJsonText(text, root);
    if (!parsed) {
        whyUnreadable = parsed.error;
        return false;
    }
    if (!root.is_object()) {
        whyUnreadable = std::string("expected a JSON object, got ") + root.type_name();
        return false;
    }
    for (const auto& [fileKey, fileValue] : root.items()) {
        // Named again in the capture: clang 14 cannot capture a structured binding itself.
        auto skip = [&, &fileKey = fileKey](const std::string& why) {
            Log::Error("Settings file " + Shown(m_filePath) + ": skipped \"" + fileKey + "\": " + why);
        };
        std::string key;
        if (!DecodeText(fileKey, key)) {
            skip("damaged hex key");
            continue;
        }
        if (fileValue.is_number_unsigned() || fileValue.is_number_integer()) {
            // Unsigned numbers are tested at their own width. Read as signed, 18446744073709551615
            // would wrap to -1 and seem to fit; tested as unsigned it is refused, as is 3000000000
            // with a 32-bit int.
            const bool fits = fileValue.is_number_unsigned()
                                  ? std::in_range<int>(fileValue.get<std::uint64_t>())
                                  : std::in_range<int>(fileValue.get<std::int64_t>());
            if (!fits) {
                skip("integer " + fileValue.dump() + " is outside the range of int");
                continue;
            }
            // Two file keys can decode to the same key, one plain and one in hex. The later one in
            // the file then wins.
            m_values.insert_or_assign(std::move(key), Value(fileValue.get<int>()));
        } else if (fileValue.is_number_float()) {
            // The way a number is written decides its type: 2 is loaded as an int and 2.0 as a
            // float. The getters do not convert, so this decides which of them finds the value.
            float number = 0.0f;
            if (!detail::FloatFromJson(fileValue.get<double>(), number)) {
                skip("number " + fileValue.dump() + " is outside the range of float");
                continue;
            }
            m_values.insert_or_assign(std::move(key), Value(number));
        } else if (fileValue.is_string()) {
            std::string bytes;
            if (!DecodeText(fileValue.get_ref<const std::string&>(), bytes)) {
                skip("damaged hex string");
                continue;
            }
            m_values.insert_or_assign(std::move(key), Value(std::move(bytes)));
        } else if (fileValue.is_object() && fileValue.size() == 1 && fileValue.contains(kFloatMarkerKey) &&
                   fileValue[kFloatMarkerKey].is_string()) {
            // The marked form EncodeFloat writes for values that are not finite. An object of any
            // other shape ends up in the last branch.
            const std::string& name = fileValue[kFloatMarkerKey].get_ref<const std::string&>();
            float number = 0.0f;
            if (name == "nan") {
                number = std::numeric_limits<float>::quiet_NaN();
            } else if (name == "inf") {
                number = std::numeric_limits<float>::infinity();
            } else if (name == "-inf") {
                number = -std::numeric_limits<float>::infinity();
            } else {
                skip("unknown float \"" + name + "\"");
                continue;
            }
            m_values.insert_or_assign(std::move(key), Value(number));
        } else {
            // Reached by booleans, null, arrays and other objects.
            skip(std::string("expected an int, float or string, got ") + fileValue.type_name());
        }
    }
    // Skipped entries do not make the load fail. They are not in the map, so the next Save writes
    // a file without them.
    return true;
}

void SettingsStore::MoveAside(const std::string& whyUnreadable)
{
    // Takes the first free number, so earlier copies are kept: with ".unreadable-1" present, the
    // file goes to ".unreadable-2". The limit keeps the search finite.
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path aside = WithSuffix(m_filePath, ".unreadable-" + std::to_string(n));
        std::error_code error;
        // A name whose existence cannot be checked counts as taken, because rename would silently
        // replace a file there.
        if (std::filesystem::exists(aside, error) || error) continue;
        // The errno is stored at once, before the logging below can change it. A failed rename
        // ends the search without trying other numbers.
        const int renamed = ::rename(m_filePath.c_str(), aside.c_str()) == 0 ? 0 : errno;
        if (renamed == 0) {
            Log::Error("Settings file " + Shown(m_filePath) + " is unreadable (" + whyUnreadable +
                       "); moved it to " + Shown(aside) + " and started with empty settings");
            return;
        }
        Log::Error("Settings file " + Shown(m_filePath) + " is unreadable (" + whyUnreadable +
                   ") and could not be moved aside: " + ErrorText(renamed) + "; started with empty settings");
        return;
    }
    Log::Error("Settings file " + Shown(m_filePath) + " is unreadable (" + whyUnreadable +
               ") and every name to move it to is taken; started with empty settings");
}

std::string SettingsStore::ToText() const
{
    // Starts as an object, so an empty store is written as {} and not as null, which FromText
    // would refuse.
    Json root = Json::object();
    for (const auto& [key, value] : m_values) {
        Json& entry = root[EncodeText(key)];
        // The alternative held decides the JSON type, and FromText restores the type from that.
        if (const int* number = std::get_if<int>(&value))
            entry = *number;
        else if (const float* real = std::get_if<float>(&value))
            entry = EncodeFloat(*real);
        else
            entry = EncodeText(std::get<std::string>(value));
    }
    // Every string is valid UTF-8 by now, so strict dumping cannot fail on content.
    return root.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
}

// The order of steps carries the guarantee: write the temporary file, flush it, close it, then
// rename it. Until the rename the old settings file is untouched, so a failure or crash before
// then leaves the last good save in place.
bool SettingsStore::Save()
{
    const std::filesystem::path temp = TempPathFor(m_filePath);
    // Shared exit for the failing steps. The error is passed by value, so the unlink, which may
    // set errno, cannot alter what is logged.
    auto fail = [&](const std::string& step, int error) {
        ::unlink(temp.c_str());
        Log::Error("Could not save settings to " + Shown(m_filePath) + ": " + step + ": " + ErrorText(error));
        return false;
    };
    try {
        // Built before the file is opened, so an exception while making the text leaves nothing
        // half written.
        const std::string text = ToText();

        FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        // Each errno is read before the message is built: building it may change errno.
        if (file.Get() < 0) {
            const int error = errno;
            return fail("cannot create " + Shown(temp), error);
        }
        if (const int error = WriteAll(file.Get(), text)) return fail("cannot write " + Shown(temp), error);
        // Must come before the rename. Otherwise a crash could leave the real name pointing at a
        // file whose content never reached the disk.
        if (::fsync(file.Get()) != 0) {
            const int error = errno;
            return fail("cannot flush " + Shown(temp), error);
        }
        // Closed explicitly, not left to the end of the scope, because close can still report a
        // write error, and that must stop the rename.
        if (const int error = file.Close()) return fail("cannot close " + Shown(temp), error);
        if (::rename(temp.c_str(), m_filePath.c_str()) != 0) {
            const int error = errno;
            return fail("cannot rename " + Shown(temp) + " over it", error);
        }

        // The rename is durable only once the folder's entry is on disk. The new file is in place
        // either way, so a failure here is only worth a warning.
        const std::filesystem::path folder = FolderOf(m_filePath);
        FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        int folderError = directory.Get() < 0 ? errno : 0;
        // EINVAL means the file system does not support flushing a folder, so it is not counted as
        // a failure.
        if (folderError == 0 && ::fsync(directory.Get()) != 0 && errno != EINVAL) folderError = errno;
        if (folderError != 0)
            Log::Warning("Saved settings to " + Shown(m_filePath) + " but could not flush folder " +
                         Shown(folder) + ": " + ErrorText(folderError));
        return true;
    } catch (const std::exception& e) {
        ::unlink(temp.c_str());
        Log::Error("Could not save settings to " + Shown(m_filePath) + ": " + e.what());
        return false;
    }
}

// True whatever type is stored, so a getter of another type may still return its default for this
// key.
bool SettingsStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    // No conversion between types: a key holding the float 3.0 gives the default here, just like
    // an absent key.
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    // Reached both when the key is absent and when it holds a number.
    return std::string(defaultValue);
}

// Replaces the type along with the value, so SetInt on a key that held a string leaves an int. The
// key is copied into a std::string only when it is new.
void SettingsStore::Set(std::string_view key, Value value)
{
    const auto it = m_values.find(key);
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
}

void SettingsStore::SetInt(std::string_view key, int value)
{
    Set(key, Value(value));
}

void SettingsStore::SetFloat(std::string_view key, float value)
{
    Set(key, Value(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, Value(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key)
{
    const auto it = m_values.find(key);
    // Deleting an absent key does nothing.
    if (it != m_values.end()) m_values.erase(it);
}

void SettingsStore::DeleteAll()
{
    // The file on disk keeps its entries until the next Save.
    m_values.clear();
}

} // namespace engine
