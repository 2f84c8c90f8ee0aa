#pragma once

// A one-line progress bar on stderr for long runs ("[#######.......]  120/240  packages/main/..."),
// redrawn in place. It draws only when stderr is a terminal and it is enabled, so logs and CI
// output stay clean.

#include <chrono>
#include <string>
#include <string_view>

class ProgressBar {
public:
    ProgressBar(int total, bool bEnabled);
    ~ProgressBar();

    // `done` of the total are finished; `note` says what is being worked on.
    void Update(int done, std::string_view note = {});
    // Clears the line.
    void Finish();

private:
    int m_nTotal;
    bool m_bDraw;
    bool m_bDrawn = false;
    std::chrono::steady_clock::time_point m_lastDraw;
};
