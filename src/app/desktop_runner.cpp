#include "app/desktop_runner.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/recorder.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/engine/json_file.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/input/button_codes.hpp"
#include "platform/kit/core/pause_menu.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/launch_trace.hpp"
#include "platform/input/input_service.hpp"
#include "platform/render/procedural_textures.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "platform/ui/ui_system.hpp"

namespace hb {

namespace {
// A frame longer than this (a stall, a breakpoint) counts as this long, so that the
// simulation never leaps.
constexpr double kLongestFrame = 0.1;

// Wall-clock seconds since the epoch, so that a script that noted the time before starting
// the game can tell the whole launch, loading of the program included.
double wallSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}
} // namespace

bool runDesktop(Engine& engine, const std::string& firstScene, int& exitCode, std::string* why,
                Recorder* recorder, const LaunchClock& launch) {
    // CPU work that needs no GL goes on while SDL, the window and the GL driver start.
    prefetchGeneratedTextures();
    UiRenderer::prefetchFonts();
    if (isValidSceneName(firstScene))
        prefetchJsonFile(engine.assetDir / "scenes" / (firstScene + ".json"));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    LaunchTrace::mark("SDL");
    Window window;
    WindowConfig config;
    if (!window.open(config, why)) {
        SDL_Quit();
        return false;
    }
    LaunchTrace::mark("window and GL context");
    RenderSystem& render = engine.service<RenderSystem>();
    if (!render.attachWindow(window, why)) {
        window.close();
        SDL_Quit();
        return false;
    }
    LaunchTrace::mark("renderer");
    InputService& input = engine.service<InputService>();
    engine.service<UiSystem>();
    if (!engine.service<AudioService>().openDevice())
        std::cerr << "haulbay: no sound device; playing silently\n";
    LaunchTrace::mark("input, sound device");

    UiRenderer ui(engine);
    std::string uiError;
    if (!ui.init(&uiError)) std::cerr << "haulbay: the interface cannot be drawn: " << uiError << "\n";
    ui.setWindow(window.sdlWindow());
    LaunchTrace::mark("interface: fonts, ImGui backend");
    render.overlays.clear(); // the window's interface drawer replaces any offscreen one
    render.overlays.push_back([&] {
        if (ui.ready() && engine.scene())
            ui.drawUi(*engine.scene(), {window.drawableWidth(), window.drawableHeight()});
    });

    // The engine keeps its load hooks after the window is gone: this one must know.
    auto windowOpen = std::make_shared<bool>(true);
    engine.addLoadHook([windowOpen, &ui, &window](const std::string&) {
        if (!*windowOpen || !ui.ready()) return;
        LaunchPhase phase("loading screen");
        ui.drawLoadingScreen({window.drawableWidth(), window.drawableHeight()}, 0.5f);
        window.swap();
    });
    // GL objects go while their context is current, whichever way the run ends.
    auto closeWindow = [&] {
        *windowOpen = false;
        render.overlays.clear();
        ui.shutdown();
        render.detachWindow();
        window.close();
        SDL_Quit();
    };
    std::string error;
    if (!engine.loadSceneNow(firstScene, &error)) {
        std::cerr << error << "\n";
        exitCode = 2;
        closeWindow();
        return true;
    }
    LaunchTrace::mark("first scene");

    if (recorder) {
        Button::clickObserver = [recorder](Button& b) { recorder->press(fields::pathOf(&b.gameObject())); };
        Button::holdObserver = [recorder](Button& b, bool down) { recorder->hold(fields::pathOf(&b.gameObject()), down); };
    }
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point firstFrame{};
    bool showStats = false; // F3
    while (!window.closeRequested() && !engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.requestQuit();
            // A player who switches away finds the yard paused, not the truck in a wall. Not
            // while recording: the replay would not know of the pause.
            if (!recorder && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
                engine.scene())
                if (auto* pause = engine.scene()->findObjectOfType<PauseMenu>()) pause->pause();
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) {
                showStats = !showStats;
                continue;
            }
            if (window.handleEvent(e)) continue;
            if (ui.ready() && ui.handleEvent(e)) continue;
            if (recorder && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat)
                recorder->key(buttonName(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            input.handleEvent(e);
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        const double step = dt > 0 ? dt : 1e-4;
        ui.cornerText = showStats ? render.statsText() : std::string();
        engine.runFrame(step);
        if (recorder) recorder->frame(step);
        LaunchTrace::mark("first frame: update and draw");
        window.swap();
        if (firstFrame == std::chrono::steady_clock::time_point{}) {
            firstFrame = std::chrono::steady_clock::now();
            LaunchTrace::mark("first frame: swap");
            if (launch.report)
                std::printf("haulbay: first frame of '%s' at %.6f, %.3f s after main (entered at %.6f)\n",
                            engine.activeSceneName().c_str(), wallSeconds(),
                            std::chrono::duration<double>(firstFrame - launch.mainEntered).count(),
                            std::chrono::duration<double>(launch.mainEnteredWall.time_since_epoch()).count());
            if (LaunchTrace::active()) {
                std::printf("%s", LaunchTrace::report().c_str());
                LaunchTrace::stop();
            }
            std::fflush(stdout);
        }
        if (launch.quitAfter > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame).count() >=
                launch.quitAfter)
            engine.requestQuit();
    }
    exitCode = 0;
    Button::clickObserver = nullptr;
    Button::holdObserver = nullptr;
    if (recorder) recorder->close();
    closeWindow();
    return true;
}

} // namespace hb
