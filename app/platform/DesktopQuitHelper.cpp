/*
 * Turns a quit request into one call of the stored poster, by default one that pushes an SDL
 * event.
 */
#include "app/platform/DesktopQuitHelper.h"

#include <utility>

#include <SDL.h>

#include "engine/Log.h"

DesktopQuitHelper::DesktopQuitHelper(QuitPoster poster) : m_poster(std::move(poster)) {}

DesktopQuitHelper::QuitPoster DesktopQuitHelper::SdlQuitPoster()
{
    return [] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        if (SDL_PushEvent(&event) == 1) return true;
        engine::Log::Error("Could not post the quit event: {}", SDL_GetError());
        return false;
    };
}

void DesktopQuitHelper::Quit()
{
    // The exchange lets only the first call through, and the flag stays set whatever the poster
    // returns.
    if (m_bQuitRequested.exchange(true)) return;
    engine::Log::Info("Quit requested: closing after this frame");
    if (m_poster) m_poster();
}
