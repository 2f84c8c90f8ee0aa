#pragma once

// The SDL window and its renderer, and the events that arrive through it: mouse and touch become
// the game's one pointer (screen pixels, origin bottom left, y up), Escape and the Android back key
// become the back key, focus and minimise become the app's focus and pause notices. Drawing goes
// through app/render/, sound through app/audio/; this class only owns the window.

#include <cstdint>
#include <functional>
#include <string>

#include "AppOptions.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Input;
}

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and a renderer (accelerated when there is one and `software` is off, the
    // software renderer otherwise). False, with `error` saying why in words a user can act on,
    // when there is no display or no renderer at all.
    bool Open(const AppOptions& options, std::string& error);

    SDL_Renderer* GetRenderer() const { return m_renderer; }
    // The renderer's output in pixels (may differ from the window's points on a high-DPI screen).
    int PixelWidth() const { return m_nPixelWidth; }
    int PixelHeight() const { return m_nPixelHeight; }
    // The window's pixel format (an SDL_PixelFormatEnum).
    std::uint32_t PixelFormat() const;
    const std::string& RendererName() const { return m_rendererName; }
    bool IsSoftware() const { return m_bSoftware; }

    // App notices, raised while events are pumped; both optional.
    std::function<void(bool focused)> onFocus; // the window gained (true) or lost focus
    std::function<void(bool paused)> onPause;  // minimised (true) or restored
    std::function<void(int pixelWidth, int pixelHeight)> onResize;

    // Hands every pending event to `input` (pointer, back key) and the notices above. Returns false
    // once the user asked to close the window.
    bool PumpEvents(engine::Input& input);

private:
    void HandleEvent(const SDL_Event& event, engine::Input& input);
    void RefreshOutputSize();
    // Window points (SDL, y down) to screen pixels (y up).
    void ToScreen(float x, float y, float& outX, float& outY) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_rendererName;
    bool m_bSoftware = false;
    bool m_bQuit = false;
    bool m_bMouseDown = false;
    long long m_nTouchFinger = -1; // the SDL finger id holding the pointer, -1 for none
    int m_nPixelWidth = 0;
    int m_nPixelHeight = 0;
    int m_nWindowWidth = 0;
    int m_nWindowHeight = 0;
    bool m_bVideoInitialised = false;
};
