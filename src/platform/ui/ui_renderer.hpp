#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/console_overlay.hpp"

struct ImFontAtlas;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace hb {

class Engine;
class Scene;
class UiFonts;
class UiInteraction;

// Draws the scene's widgets, the open drop-down list, the console overlay and the loading
// screen with Dear ImGui's draw lists, and feeds SDL's pointer and keyboard events to the
// controls. Headless runs never make one; nothing here touches ImGui before init().
//
// Wiring, in the desktop runner:
//   UiRenderer ui(engine);  ui.init(&error);  ui.setWindow(window.sdlWindow());
//   every SDL event:        if (!ui.handleEvent(e)) input.handleEvent(e);
//   after the 3-D frame:    ui.drawUi(*engine.scene(), {drawableWidth, drawableHeight});
//                           (or as an entry of UiSystem::overlays)
class UiRenderer {
  public:
    explicit UiRenderer(Engine& engine);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Makes the ImGui context, bakes the fonts and sets up ImGui's GL 3.3 backend; needs a
    // current GL 3.3 context (window or EGL). False with a reason when GL cannot be used;
    // a missing font only falls back to ImGui's own font (logged).
    bool init(std::string* error);
    // Starts baking the fonts on a worker thread; the next init() takes that atlas. A launch
    // calls this before opening the window, so the baking overlaps the window and GL set-up.
    // Only while no ImGui context exists: ImGui's allocator counts into the current one.
    static void prefetchFonts();
    // Frees the GL objects; the GL context must still be current. Also done by the destructor.
    void shutdown();
    bool ready() const { return context_ != nullptr; }

    // The window whose events come in (mouse points to pixels, on-screen keyboard);
    // null for offscreen use.
    void setWindow(SDL_Window* window) { window_ = window; }

    // Routes one SDL event to the console (F1) and the controls. True when the event
    // belongs to the UI alone (typing into a field or the console): keep it from the game.
    bool handleEvent(const SDL_Event& e);

    // Draws into the bound framebuffer, window pixels from the top left: the shown widgets
    // of `scene` in draw order, the open drop-down list, then the console when open.
    void drawUi(Scene& scene, glm::vec2 windowSize);
    // A whole frame on its own while a scene loads: a full-screen panel with `text` and a
    // progress bar (0..1).
    void drawLoadingScreen(glm::vec2 windowSize, float progress,
                           std::string_view text = "Loading...");

    ConsoleOverlay& console() { return console_; }
    // Lines in the top left corner over the widgets (the frame statistics); empty: none.
    std::string cornerText;
    UiInteraction& interaction();

  private:
    bool beginFrame(glm::vec2 windowSize);
    void endFrame();
    void updateTextInput();

    Engine& engine_;
    ConsoleOverlay console_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImFontAtlas> atlas_; // shared with the context, which does not free it
    std::unique_ptr<UiFonts> fonts_;
    SDL_Window* window_ = nullptr;
    glm::vec2 lastWindow_{0.0f};
    bool textInputOn_ = false;
};

} // namespace hb
