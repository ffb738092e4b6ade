#pragma once

#include <string>

union SDL_Event;
struct SDL_Window;

namespace hb {

struct WindowConfig {
    std::string title = "Haulbay";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

// An SDL window with a GL 3.3 core context made current on it. Only one exists at a time.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a reason (no display, no GL 3.3) so that the caller can fall back to an
    // offscreen context.
    bool open(const WindowConfig& config, std::string* error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles what belongs to the window (F11, resizes, close request). Returns true when the
    // event was consumed.
    bool handleEvent(const SDL_Event& event);
    bool closeRequested() const { return closeRequested_; }

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // Applies a chosen resolution to the window (and to the display mode when fullscreen).
    void setResolution(int width, int height, bool fullscreen);
    void setVsync(bool on);

    // Size of the drawable in pixels (may differ from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void swap();
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool ownsVideo_ = false;
};

} // namespace hb
