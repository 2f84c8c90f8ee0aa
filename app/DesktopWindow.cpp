/*
 * Opens one SDL window with a renderer and turns SDL's event queue into calls on the game's input
 * and on the callbacks the app has set. Open() has to succeed first, because the size queries, the
 * coordinate conversion and the drawing all use the window and renderer it creates. After that
 * PumpEvents() drains the queue through HandleEvent(), which passes positions through ToScreen().
 * That conversion depends on the window and pixel sizes cached by RefreshOutputSize(), so they are
 * read again whenever the window changes size.
 */
#include "DesktopWindow.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/Log.h"

namespace {

// Touch fingers get pointer ids above the mouse's 0; Input follows only the first one down.
int FingerId(SDL_FingerID finger)
{
    // The remainder keeps the result within 1 to 1000 however large SDL's id is, so it fits an int
    // and never equals the mouse's 0. For example, finger 2005 becomes 1 + 5 = 6.
    return 1 + static_cast<int>(static_cast<unsigned long long>(finger) % 1000u);
}

std::string NoDisplayAdvice(const char* sdlError)
{
    return std::string("cannot open a window: ") + sdlError +
           "\n  Run Orbitra in a desktop session (X11 or Wayland), or headless with\n"
           "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy (for example with --frames N --screenshot "
           "out.png).";
}

} // namespace

// Teardown runs in reverse order of creation, the renderer before the window it draws to. Each
// step has its own check because Open() may have stopped half way, leaving only some of them made.
DesktopWindow::~DesktopWindow()
{
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_bVideoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On failure it returns at once and leaves what was already created to the destructor. The hints
// come first because SDL reads them when it starts up or creates the objects they affect.
bool DesktopWindow::Open(const AppOptions& options, std::string& error)
{
    // One pointer: SDL must not turn touches into mouse events or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the back button trapped, Android delivers it as an SDLK_AC_BACK key event, which
    // HandleEvent() turns into the back key, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A texture takes its scaling filter from this hint when it is created, so the hint must be
    // set before any texture exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = NoDisplayAdvice(SDL_GetError());
        return false;
    }
    // Set right after the subsystems start, so that the early returns below still have them shut
    // down by the destructor.
    m_bVideoInitialised = true;
    // Without a display SDL falls back to drawing offscreen, which would leave a user looking at
    // nothing; that is only right when it was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool headless = driver == "offscreen" || driver == "dummy";
    // An unset and an empty variable both count as not having asked for a headless driver.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (headless && (!requested || !*requested)) {
        error = NoDisplayAdvice("no display found");
        return false;
    }

    m_window =
        SDL_CreateWindow("Orbitra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                         options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = NoDisplayAdvice(SDL_GetError());
        return false;
    }
    // Headless (offscreen or dummy video) there is no GPU worth the name: a GL emulation there
    // costs far more memory and time than SDL's own software renderer.
    const bool software = options.softwareRenderer || headless;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The renderer is null here either because software was chosen or because the accelerated one
    // failed; only the second case is worth a log line.
    if (!m_renderer) {
        if (!software)
            engine::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                              "); drawing in software");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    m_rendererName = info.name ? info.name : "unknown";
    // Taken from the renderer SDL actually made, so it is also right after the fallback above.
    m_bSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Fills the cached sizes before the first event needs them, and before the log line below
    // prints them.
    RefreshOutputSize();
    engine::Log::Info("Window {}x{} points, {}x{} pixels, renderer {} (video driver {})", m_nWindowWidth,
                      m_nWindowHeight, m_nPixelWidth, m_nPixelHeight, m_rendererName,
                      SDL_GetCurrentVideoDriver());
    return true;
}

std::uint32_t DesktopWindow::PixelFormat() const
{
    return SDL_GetWindowPixelFormat(m_window);
}

// Needs both the window and the renderer. If the pixel size cannot be read, the window size stands
// in for it, which makes the scale in ToScreen() 1.
void DesktopWindow::RefreshOutputSize()
{
    SDL_GetWindowSize(m_window, &m_nWindowWidth, &m_nWindowHeight);
    if (SDL_GetRendererOutputSize(m_renderer, &m_nPixelWidth, &m_nPixelHeight) != 0) {
        m_nPixelWidth = m_nWindowWidth;
        m_nPixelHeight = m_nWindowHeight;
    }
}

// Scales points to pixels, then flips y against the pixel height. In an 800x600 window with
// 1600x1200 pixels both scales are 2, so (100, 50) becomes x = 200 and y = 1200 - 100 = 1100. A
// zero window size gives scale 1 instead of a division by zero.
void DesktopWindow::ToScreen(float x, float y, float& outX, float& outY) const
{
    const float sx =
        m_nWindowWidth > 0 ? static_cast<float>(m_nPixelWidth) / static_cast<float>(m_nWindowWidth) : 1.0f;
    const float sy =
        m_nWindowHeight > 0 ? static_cast<float>(m_nPixelHeight) / static_cast<float>(m_nWindowHeight) : 1.0f;
    outX = x * sx;
    outY = static_cast<float>(m_nPixelHeight) - y * sy;
}

// The quit flag is never cleared, so once it is set every later call returns false too. Events
// queued behind the quit are still handled in the same call.
bool DesktopWindow::PumpEvents(engine::Input& input)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, input);
    return !m_bQuit;
}

void DesktopWindow::HandleEvent(const SDL_Event& event, engine::Input& input)
{
    float x = 0.0f;
    float y = 0.0f;
    switch (event.type) {
    case SDL_QUIT:
        m_bQuit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL derives from touches are dropped, here and in the cases below;
        // otherwise one touch would arrive both as pointer 0 and as a finger.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
        m_bMouseDown = true;
        input.PushPointer(engine::PointerPhase::Down, {x, y}, 0);
        break;
    // A release is passed on only after a press that was passed on, so the game never gets a mouse
    // Up without its Down.
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID ||
            !m_bMouseDown)
            break;
        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
        m_bMouseDown = false;
        input.PushPointer(engine::PointerPhase::Up, {x, y}, 0);
        break;
    // Moves are forwarded whether or not the button is held.
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
        input.PushPointer(engine::PointerPhase::Move, {x, y}, 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they are first turned into
        // points. In an 800x600 window (0.5, 0.25) becomes (400, 150), which ToScreen() then
        // treats like a mouse position.
        ToScreen(event.tfinger.x * static_cast<float>(m_nWindowWidth),
                 event.tfinger.y * static_cast<float>(m_nWindowHeight), x, y);
        const engine::PointerPhase phase = event.type == SDL_FINGERDOWN ? engine::PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? engine::PointerPhase::Up
                                                                        : engine::PointerPhase::Move;
        input.PushPointer(phase, {x, y}, FingerId(event.tfinger.fingerId));
        break;
    }
    // Acting on the release gives one back press per stroke, since a held key repeats its key-down
    // events.
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.PushBackKey();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The sizes are refreshed before the callback, so the listener gets the new pixel size
            // and later events in the same drain are converted with it.
            RefreshOutputSize();
            if (onResize) onResize(m_nPixelWidth, m_nPixelHeight);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocus) onFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (onFocus) onFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (onPause) onPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (onPause) onPause(false);
            break;
        default:
            break;
        }
        break;
    // On mobile systems the app's move to the background and back raises the same pause notice as
    // minimising and restoring.
    case SDL_APP_WILLENTERBACKGROUND:
        if (onPause) onPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (onPause) onPause(false);
        break;
    default:
        break;
    }
}
