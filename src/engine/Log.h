#pragma once

// The engine's log: plain text lines at three levels, written to stderr (and to any file sinks the
// host adds). Every call is safe from any thread and never throws.
//
//     Log::Error("Instance of GameRingFactory not found!");
//     Log::Info("[BI.SaveService] loaded");
//     Log::Warning("Level {} has no solution recorded", nLevel);   // fmt-style, checked at compile time
//
// A call with only a string logs it as it stands: braces in it are not interpreted. Tests record
// lines with LogCapture (engine/LogCapture.h).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace spdlog::sinks {
class sink;
}

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error,
    Off, // only as a threshold for Log::SetLevel: nothing is written
};

// Static facade over one spdlog logger owned by the engine (not registered in spdlog's global
// registry, so other users of spdlog in the process are unaffected).
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // fmt-style overloads; at least one argument, so a lone string is never parsed for braces.
    template <class Arg, class... Args>
    static void Info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args)
    {
        WriteFormatted(LogLevel::Info, format, fmt::make_format_args(arg, args...));
    }
    template <class Arg, class... Args>
    static void Warning(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args)
    {
        WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(arg, args...));
    }
    template <class Arg, class... Args>
    static void Error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args)
    {
        WriteFormatted(LogLevel::Error, format, fmt::make_format_args(arg, args...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Lowest level written to stderr and the file sinks; Info by default. LogCapture records every
    // line whatever this is set to.
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();

    // Also appends every line to this file (created if missing). Returns false, and logs an error,
    // if the file cannot be opened (a missing folder is created). The file stays open until
    // RemoveFileSinks.
    static bool AddFileSink(const std::filesystem::path& path);
    // Flushes and closes every file added with AddFileSink.
    static void RemoveFileSinks();

    // Pushes buffered file output to disk. Warnings and errors are flushed as they are written.
    static void Flush();

private:
    friend class LogCapture;

    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
    // A capture sink receives every line while attached. A quiet one also keeps lines off stderr
    // for as long as it is attached (counted, so nested captures work).
    static void AttachCapture(const std::shared_ptr<spdlog::sinks::sink>& sink, bool quiet);
    static void DetachCapture(const std::shared_ptr<spdlog::sinks::sink>& sink, bool quiet);
};

// Text from outside the game (remote-configuration keys and values, link text, file names, an
// SDK's error message) put into a log line through Escape, so a line break or an escape sequence
// in it can neither forge a line nor hide one, and a huge text gives a short line:
//
//     Log::Warning("Refused to open \"{}\": {}", LogText::Escape(url), reason);
class LogText {
public:
    static constexpr std::size_t c_nMaxBytes = 200;

    // `text` with every byte outside printable ASCII written as \xNN and a backslash as \\, cut
    // after `maxBytes` bytes of input with "...[N bytes]" appended (N: the length of the whole text).
    static std::string Escape(std::string_view text, std::size_t maxBytes = c_nMaxBytes);
};

} // namespace engine
