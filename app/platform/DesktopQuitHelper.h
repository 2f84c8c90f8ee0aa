#pragma once

// Closes the desktop app the way closing its window does: Quit posts SDL_QUIT, which the app's
// event loop reads at the start of the next frame, so the current frame ends normally. Main
// thread (posting the event itself is safe from any thread).

#include <atomic>
#include <functional>

#include "platform/IQuitHelper.h"

class DesktopQuitHelper : public IQuitHelper {
public:
    // Posts the quit event; false when it could not be posted (logged by the poster).
    using QuitPoster = std::function<bool()>;

    // `poster`: SdlQuitPoster() in the app, a recording one in tests.
    explicit DesktopQuitHelper(QuitPoster poster = SdlQuitPoster());

    // Pushes SDL_QUIT onto SDL's event queue (needs SDL's events initialised, as the app's are).
    static QuitPoster SdlQuitPoster();

    // Whether Quit has been called. The app's loop may check it as well as SDL_QUIT, so that a
    // quit whose event could not be posted still ends the run.
    bool IsQuitRequested() const { return m_bQuitRequested.load(); }

    void Quit() override;

private:
    QuitPoster m_poster;
    std::atomic<bool> m_bQuitRequested{false};
};
