/*
 * Turns a JSON settings file into a map of texts and swaps it in as the values GetValue serves.
 * Fetches run as jobs on m_worker: ReadFile checks and loads the file, ParseValues feeds it
 * through ValueCollector's SAX callbacks, and FetchAndActivateAsync replaces m_active under
 * m_mutex, whereas FetchAsync drops its result. Values gather in a local map first, so a failed
 * read leaves m_active as it was.
 */
#include "app/platform/DesktopRemoteConfigSdk.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

// Collects the top-level members of an object as text; nested values are skipped and reported.
class ValueCollector {
public:
    using Json = nlohmann::json;

    ValueCollector(std::string_view fileName, DesktopRemoteConfigSdk::Values& values)
        : m_fileName(fileName), m_values(values)
    {
    }

    bool null() { return Scalar({}, true); }
    bool boolean(bool value) { return Scalar(value ? "true" : "false"); }
    bool number_integer(Json::number_integer_t value) { return Scalar(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(std::to_string(value)); }
    // Takes the raw token, not the double, so 7.50 is not turned into 7.5. The library also sends
    // integers beyond 64 bits here, digits intact.
    bool number_float(Json::number_float_t, const std::string& raw) { return Scalar(raw); }
    bool string(std::string& value) { return Scalar(value); }
    // JSON text has no binary values; the SAX interface just requires this callback.
    bool binary(Json::binary_t&) { return Scalar("binary"); }
    bool start_object(std::size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t)
    {
        if (m_nDepth == 0) return Refuse("the file holds an array, not an object of keys and values");
        return Open();
    }
    bool end_array() { return Close(); }
    bool key(std::string& name)
    {
        // Names inside nested objects are ignored, so m_key keeps naming the top-level member.
        if (m_nDepth == 1) m_key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        return Refuse(e.what());
    }

    const std::string& Error() const { return m_error; }

private:
    // One value; a null unsets its key.
    bool Scalar(std::string text, bool bNull = false)
    {
        // Depth 0 means no object has been opened, so the whole document is one bare value.
        if (m_nDepth == 0) return Refuse("the file holds a single value, not an object of keys and values");
        if (m_nDepth > 1) return true; // inside a nested value, already reported
        if (m_values.count(m_key))
            engine::Log::Warning("[RemoteConfig file] " + engine::LogText::Escape(m_fileName) + ": \"" +
                                 engine::LogText::Escape(m_key) +
                                 "\" appears twice; the later value is used");
        // Erasing matters after a duplicate: {"a": 1, "a": null} ends with "a" unset, not 1.
        if (bNull)
            m_values.erase(m_key);
        else
            m_values[m_key] = std::move(text);
        return true;
    }
    bool Open()
    {
        if (m_nDepth == 1) {
            engine::Log::Error("[RemoteConfig file] " + engine::LogText::Escape(m_fileName) + ": \"" +
                               engine::LogText::Escape(m_key) +
                               "\" holds an array or object, not a value; it is left out");
            // Drops an earlier duplicate too: {"a": 1, "a": [2]} leaves "a" unset.
            m_values.erase(m_key);
        }
        // For {"a": {"b": 1}} the depth goes 1, 2, 1, 0; the value of "b" arrives at depth 2,
        // where Scalar passes over it.
        ++m_nDepth;
        return true;
    }
    bool Close()
    {
        --m_nDepth;
        return true;
    }
    bool Refuse(std::string why)
    {
        // The first reason is kept; returning false makes the parser stop.
        if (m_error.empty()) m_error = std::move(why);
        return false;
    }

    std::string_view m_fileName;
    DesktopRemoteConfigSdk::Values& m_values;
    std::string m_key;
    std::string m_error;
    int m_nDepth = 0;
};

} // namespace

DesktopRemoteConfigSdk::DesktopRemoteConfigSdk(const std::filesystem::path& dataFolder)
    : m_filePath(dataFolder / c_strFileName)
{
}

bool DesktopRemoteConfigSdk::ParseValues(std::string_view text, std::string_view fileName, Values& out,
                                         std::string& error)
{
    // Filled apart from `out`, because a text that breaks halfway has already delivered its
    // earlier members.
    Values values;
    ValueCollector collector(fileName, values);
    bool bParsed = false;
    try {
        bParsed = nlohmann::json::sax_parse(text.begin(), text.end(), &collector);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!bParsed) {
        error = collector.Error().empty() ? "not valid JSON" : collector.Error();
        return false;
    }
    out = std::move(values);
    return true;
}

bool DesktopRemoteConfigSdk::ReadFile(Values& out, std::string& error) const
{
    std::error_code status;
    if (!std::filesystem::exists(m_filePath, status)) {
        out.clear(); // no file: the server sets no key
        return true;
    }
    // The error_code overload reports failure in status instead of throwing, for example when the
    // file vanished just after the check above.
    const auto size = std::filesystem::file_size(m_filePath, status);
    if (status) {
        error = "cannot read it: " + status.message();
        return false;
    }
    // Checked before reading, so a huge file is not loaded into memory; exactly 1048576 bytes
    // still passes.
    if (size > c_nMaxFileBytes) {
        error = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(c_nMaxFileBytes) +
                " a configuration file may have";
        return false;
    }
    std::ifstream file(m_filePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        error = "cannot read it";
        return false;
    }
    return ParseValues(text.str(), m_filePath.string(), out, error);
}

void DesktopRemoteConfigSdk::FetchAndActivateAsync(FetchCallback onDone)
{
    m_worker.Post([this, onDone = std::move(onDone)] {
        FetchResult result;
        Values values;
        std::string error;
        if (!ReadFile(values, error)) {
            engine::Log::Error("[RemoteConfig file] " + engine::LogText::Escape(m_filePath.string()) + ": " +
                               engine::LogText::Escape(error) + "; the values in effect stay as they were");
            result.m_bFaulted = true;
            result.m_strError = m_filePath.string() + ": " + error;
        } else {
            std::lock_guard lock(m_mutex);
            // Compared before the move empties `values`. Equal maps give false, so a launch
            // without a file, empty against empty, reports nothing activated.
            result.m_bActivated = values != m_active;
            m_active = std::move(values);
        }
        // Called on failure as well as success, and after the lock's scope has ended, so onDone
        // may call GetValue without deadlocking on m_mutex.
        if (onDone) onDone(result);
    });
}

void DesktopRemoteConfigSdk::FetchAsync()
{
    m_worker.Post([this] {
        // What a plain fetch reads takes effect at the next activation, which reads the file again;
        // so here it is only checked, and a damaged file is reported while the game runs.
        Values values;
        std::string error;
        if (!ReadFile(values, error))
            engine::Log::Error("[RemoteConfig file] " + engine::LogText::Escape(m_filePath.string()) + ": " +
                               engine::LogText::Escape(error) + "; fetch ignored");
    });
}

RemoteConfigValue DesktopRemoteConfigSdk::GetValue(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_active.find(key);
    // A key not in effect gives a default-constructed value; Remote is stated only for keys found
    // in the map.
    if (it == m_active.end()) return {};
    return {it->second, RemoteConfigValue::Source::Remote};
}
