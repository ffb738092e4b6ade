#pragma once
#include <glm/glm.hpp>

union SDL_Event;

namespace hb {

class Scene;
class UiInteraction;
class ConsoleOverlay;

// Where SDL's coordinates land in the drawable: the mouse reports window points (fewer
// than pixels on high-density screens), fingers report fractions of the window.
struct UiEventSpace {
    glm::vec2 pixelsPerPoint{1.0f};
    glm::vec2 drawableSize{0.0f};
};

// Routes one SDL event to the console overlay (F1 opens it; while open it takes the
// keyboard) and to the controls. Returns true when the event belongs to the UI alone
// (typing into a field or the console), so the game's input should not see it. Pointer
// events always return false: the game may want them too, and asks
// UiInteraction::pointerOnUi. Touches SDL made up from the mouse (and the mouse it made
// up from touches) are skipped so that nothing is pressed twice.
bool routeUiEvent(const SDL_Event& e, Scene* scene, UiInteraction& ui, ConsoleOverlay* console,
                  const UiEventSpace& space);

} // namespace hb
