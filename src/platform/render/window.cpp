/*
 * Opens an SDL window with an OpenGL context, answers its events and swaps its buffers. open()
 * goes from display check to video subsystem, window and context, and a failure at any step runs
 * close(), which undoes whatever was reached. Without a window the other operations do nothing and
 * the drawable size reads 0.
 */
#include "platform/render/window.hpp"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>

#include "platform/render/gl_epoch.hpp"

namespace hb {

Window::~Window() {
    close();
}

bool Window::open(const WindowConfig& config, std::string* error) {
    // The reason is formatted before close() runs, whose SDL calls could replace the SDL error
    // text.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        close();
        return false;
    };
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset; either one being filled is enough to go on.
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // If video is already running, ownsVideo_ stays false and close() leaves it to whoever started
    // it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(fmt::format("cannot start SDL video: {}", SDL_GetError()));
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_)
        return fail(fmt::format("cannot open a window: {}", SDL_GetError()));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return fail(fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError()));
    SDL_GL_MakeCurrent(window_, context_);
    // Textures compare epochs to tell whether their GL names belong to a live context, so both
    // creation and destruction are reported.
    gl::contextMadeCurrent(context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    setVsync(config.vsync);
    if (config.fullscreen)
        setFullscreen(true);
    return true;
}

void Window::close() {
    // Teardown runs in reverse order of creation: context, window, then subsystem. Clearing the
    // members lets the destructor call this again after an explicit close.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        gl::contextDestroyed(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

bool Window::handleEvent(const SDL_Event& event) {
    if (!window_)
        return false;
    // Key repeats are ignored, so holding F11 toggles once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        toggleFullscreen();
        return true;
    }
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return false; // others may want to know the game is ending
    }
    // The ID check keeps another window's close button from requesting an end here.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        event.window.windowID == SDL_GetWindowID(window_)) {
        closeRequested_ = true;
        return true;
    }
    return false;
}

void Window::setFullscreen(bool on) {
    if (!window_)
        return;
    // Desktop fullscreen keeps the display mode, so switching is instant and never garbles the
    // desktop if the game stops.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

void Window::setResolution(int width, int height, bool fullscreen) {
    if (!window_ || width <= 0 || height <= 0)
        return;
    if (fullscreen) {
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        SDL_DisplayMode closest{};
        int display = SDL_GetWindowDisplayIndex(window_);
        // Takes the nearest mode the display offers, using display 0 if the index lookup fails.
        // With no suitable mode, or a refused switch, control falls through to the windowed path
        // and fullscreen_ ends up false.
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &mode, &closest)) {
            SDL_SetWindowDisplayMode(window_, &closest);
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
                fullscreen_ = true;
                return;
            }
        }
    }
    // Fullscreen is left before resizing, because a fullscreen window takes its size from the
    // display mode.
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
    SDL_SetWindowSize(window_, width, height);
}

void Window::setVsync(bool on) {
    if (!window_)
        return;
    // Adaptive vsync first: a late frame tears instead of waiting for the next refresh.
    if (on && SDL_GL_SetSwapInterval(-1) == 0)
        return;
    // Reached when vsync is off (0) or when the driver refused the adaptive interval (1, wait for
    // each refresh).
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::swap() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

} // namespace hb
