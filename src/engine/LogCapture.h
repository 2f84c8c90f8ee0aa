#pragma once

// Records every log line, with its level, for as long as it is alive, so a test can check what was
// logged. By default it also keeps lines off stderr meanwhile (the test asserts them instead);
// pass Echo::On to see them too. Lines from any thread are recorded; reading is safe while another
// thread logs. Captures may nest: each sees every line logged during its own lifetime.
//
//     LogCapture capture;
//     store.Load();
//     EXPECT_TRUE(capture.Contains("settings.json"));
//     EXPECT_EQ(capture.ErrorCount(), 1u);

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text; // the message as logged, without time stamp or level
};

class LogCapture {
public:
    enum class Echo { Off, On };

    explicit LogCapture(Echo echo = Echo::Off);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far, oldest first.
    std::vector<LogLine> Lines() const;
    // Whether any line contains this text (a substring match, case-sensitive).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    std::size_t ErrorCount() const { return Count(LogLevel::Error); }
    // All lines, one per row as "[level] text", for failure messages.
    std::string Dump() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    bool m_bQuiet;
};

} // namespace engine
