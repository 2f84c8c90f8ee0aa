/*
 * Sends each log line through one process-wide logger to a fan-out sink, which passes it on to
 * stderr, the added files and the attached captures. Writing and flushing do not take the registry
 * mutex; only changes to the level, the file list or the quiet count do. Each such change that can
 * alter what an output lets through is followed by ApplyLevels, which pushes the result to the
 * sinks. Text that needs formatting is turned into a plain string first and then takes the same
 * path.
 */
#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

// Off leaves the switch and shares the final return with any value outside the enum.
spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Off:
        break;
    }
    return spdlog::level::off;
}

// The one logger and its outputs. The logger's only sink is a mutex-guarded fan-out, so outputs and
// captures can come and go while other threads log.
struct Registry {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("orbitra", fanOut);

    std::mutex mutex; // guards the fields below and the level of every output sink
    std::vector<std::shared_ptr<spdlog::sinks::sink>> files;
    LogLevel level = LogLevel::Info;
    // A count rather than a flag: with two nested quiet captures, detaching one leaves 1 and
    // stderr stays silent until the other goes.
    int quietCaptures = 0;

    Registry()
    {
        console->set_pattern(kPattern);
        fanOut->add_sink(console);
        // Levels are filtered per output, so captures see every line.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
    }

    // Caller holds mutex.
    void ApplyLevels()
    {
        const spdlog::level::level_enum threshold = ToSpdlog(level);
        // Quiet captures silence stderr only; files keep following the chosen level.
        console->set_level(quietCaptures > 0 ? spdlog::level::off : threshold);
        for (const auto& file : files)
            file->set_level(threshold);
    }
};

Registry& GetRegistry()
{
    // Never destroyed: a line logged from another static object's destructor at exit must still land.
    static Registry& registry = *new Registry();
    return registry;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    // spdlog ranks off above every other level, so a line logged at it would pass even a sink
    // whose threshold is off.
    if (level == LogLevel::Off) return;
    try {
        GetRegistry().logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
    } catch (...) {
        // Logging must never take the game down; spdlog already reports its own failures.
    }
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args)
{
    try {
        const std::string message = fmt::vformat(format, args);
        Write(level, message);
    } catch (const std::exception& e) {
        // The raw format text is logged as an error whatever level was asked for, so the broken
        // call can be found.
        Write(LogLevel::Error, std::string("Could not format log line \"") +
                                   std::string(format.data(), format.size()) + "\": " + e.what());
    } catch (...) {
    }
}

void Log::SetLevel(LogLevel level)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.level = level;
    registry.ApplyLevels();
}

LogLevel Log::GetLevel()
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.level;
}

bool Log::AddFileSink(const std::filesystem::path& path)
{
    // Checked here first: spdlog retries a failing open for a while before it gives up.
    std::error_code folderError;
    // A failure here is not reported by itself, because the open below then fails and gives the
    // reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    // Append mode creates a missing file and keeps what an existing one holds.
    if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
        std::fclose(probe);
    } else {
        // Saved at once, since building the message may overwrite errno.
        const int error = errno;
        Error("Could not open log file " + path.string() + ": " + std::generic_category().message(error));
        return false;
    }
    std::shared_ptr<spdlog::sinks::sink> file;
    try {
        file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string());
        file->set_pattern(kPattern);
    } catch (const std::exception& e) {
        Error("Could not open log file " + path.string() + ": " + e.what());
        return false;
    }
    Registry& registry = GetRegistry();
    {
        std::lock_guard lock(registry.mutex);
        registry.files.push_back(file);
        // The threshold is set before the sink joins the fan-out; a new sink accepts every level,
        // so with the level at Error it could otherwise take an Info line.
        registry.ApplyLevels();
    }
    registry.fanOut->add_sink(file);
    return true;
}

void Log::RemoveFileSinks()
{
    Registry& registry = GetRegistry();
    std::vector<std::shared_ptr<spdlog::sinks::sink>> files;
    {
        std::lock_guard lock(registry.mutex);
        // Taking the list out under the lock lets the slow flushing below run without holding it.
        files.swap(registry.files);
    }
    for (const auto& file : files) {
        // Detached before the flush, so no line can arrive after it.
        registry.fanOut->remove_sink(file);
        try {
            file->flush();
        } catch (...) {
        }
    }
}

void Log::Flush()
{
    try {
        GetRegistry().logger->flush();
    } catch (...) {
    }
}

void Log::AttachCapture(const std::shared_ptr<spdlog::sinks::sink>& sink, bool quiet)
{
    Registry& registry = GetRegistry();
    if (quiet) {
        std::lock_guard lock(registry.mutex);
        ++registry.quietCaptures;
        registry.ApplyLevels();
    }
    registry.fanOut->add_sink(sink);
}

// Pass the same quiet value as to AttachCapture, or the count no longer matches the captures
// attached.
void Log::DetachCapture(const std::shared_ptr<spdlog::sinks::sink>& sink, bool quiet)
{
    Registry& registry = GetRegistry();
    registry.fanOut->remove_sink(sink);
    if (quiet) {
        std::lock_guard lock(registry.mutex);
        --registry.quietCaptures;
        registry.ApplyLevels();
    }
}

// The limit counts input bytes, so the result can be about four times as long.
std::string LogText::Escape(std::string_view text, std::size_t maxBytes)
{
    static constexpr char c_hex[] = "0123456789ABCDEF";
    const std::string_view kept = text.substr(0, maxBytes);
    std::string out;
    out.reserve(kept.size() + 16);
    for (char c : kept) {
        // Plain char may be signed, and a negative value would index outside the hex table.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            // Doubling keeps a typed \x0A, written \\x0A, distinct from a real line feed, written
            // \x0A.
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(c_hex[byte >> 4]);
            out.push_back(c_hex[byte & 0x0F]);
        }
    }
    // A 300-byte text cut at 200 ends in "...[300 bytes]".
    if (kept.size() < text.size()) out += "...[" + std::to_string(text.size()) + " bytes]";
    return out;
}

} // namespace engine
