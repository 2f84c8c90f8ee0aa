/*
 * Records log lines in memory by attaching a sink to the engine's log for the lifetime of a
 * LogCapture. The constructor attaches it and the destructor detaches it, while the query methods
 * run small functions over the stored lines under the sink's mutex. Results are returned by value,
 * so they stay valid while other threads go on logging.
 */
#include "engine/LogCapture.h"

#include <mutex>

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

namespace engine {

namespace {

LogLevel FromSpdlog(spdlog::level::level_enum level)
{
    // Relies on spdlog's ascending level order: critical also counts as Error, while trace and
    // debug fall through to Info.
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        break;
    }
    return "off";
}

} // namespace

// The base sink's mutex serialises writers; readers take the same mutex through Locked().
class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // The function must not log: the line would come back to this sink and wait for the mutex
    // already held here.
    template <class Fn> auto Locked(Fn&& fn)
    {
        std::lock_guard lock(mutex_);
        return fn(m_lines);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        // The payload is only a view that lives for this call, so the text is copied.
        m_lines.push_back({FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    // Nothing is buffered, but flushes sent through the fan-out still arrive here.
    void flush_() override {}

private:
    std::vector<LogLine> m_lines;
};

LogCapture::LogCapture(Echo echo) : m_sink(std::make_shared<Sink>()), m_bQuiet(echo == Echo::Off)
{
    Log::AttachCapture(m_sink, m_bQuiet);
}

LogCapture::~LogCapture()
{
    Log::DetachCapture(m_sink, m_bQuiet);
}

std::vector<LogLine> LogCapture::Lines() const
{
    return m_sink->Locked([](const std::vector<LogLine>& lines) { return lines; });
}

// An empty text matches as soon as one line is recorded.
bool LogCapture::Contains(std::string_view text) const
{
    return m_sink->Locked([text](const std::vector<LogLine>& lines) {
        for (const LogLine& line : lines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    });
}

// Level and text must match on the same line.
bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return m_sink->Locked([level, text](const std::vector<LogLine>& lines) {
        for (const LogLine& line : lines)
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        return false;
    });
}

// Matches the exact level, not a threshold: counting Warning leaves errors out.
std::size_t LogCapture::Count(LogLevel level) const
{
    return m_sink->Locked([level](const std::vector<LogLine>& lines) {
        std::size_t count = 0;
        for (const LogLine& line : lines)
            if (line.level == level) ++count;
        return count;
    });
}

// A warning "low" gives the row "[warning] low"; with no lines the result is empty.
std::string LogCapture::Dump() const
{
    return m_sink->Locked([](const std::vector<LogLine>& lines) {
        std::string text;
        for (const LogLine& line : lines) {
            text += '[';
            text += LevelName(line.level);
            text += "] ";
            text += line.text;
            text += '\n';
        }
        return text;
    });
}

// The sink stays attached, so later lines are recorded afresh.
void LogCapture::Clear()
{
    m_sink->Locked([](std::vector<LogLine>& lines) { lines.clear(); });
}

} // namespace engine
