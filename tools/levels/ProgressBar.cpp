/*
 * Keeps one stderr line current by returning to its start and overwriting it. The first Update
 * draws at once, later ones are throttled until done reaches the total, and Finish, which the
 * destructor also runs, blanks the line.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar(int total, bool bEnabled)
    : m_nTotal(total > 0 ? total : 1), m_bDraw(bEnabled && isatty(fileno(stderr)) != 0)
{
}

ProgressBar::~ProgressBar()
{
    Finish();
}

void ProgressBar::Update(int done, std::string_view note)
{
    if (!m_bDraw) return;
    // At most about 30 redraws a second; the last one always shows.
    const auto now = std::chrono::steady_clock::now();
    if (m_bDrawn && done < m_nTotal && now - m_lastDraw < std::chrono::milliseconds(33)) return;
    m_lastDraw = now;
    constexpr int kWidth = 30;
    // With a total of 240, done = 120 fills 120 * 30 / 240 = 15 cells; the cap at 30 keeps the dot
    // count below from going negative.
    const int filled = done >= m_nTotal ? kWidth : done * kWidth / m_nTotal;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '.');
    const std::string text(note.substr(0, 40));
    std::fprintf(stderr, "\r[%s] %5d/%-5d %-40s", bar.c_str(), done, m_nTotal, text.c_str());
    std::fflush(stderr);
    m_bDrawn = true;
}

void ProgressBar::Finish()
{
    if (!m_bDrawn) return;
    std::fprintf(stderr, "\r%90s\r", "");
    std::fflush(stderr);
    m_bDrawn = false;
}
