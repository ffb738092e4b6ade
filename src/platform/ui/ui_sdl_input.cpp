/*
 * Turns one SDL event into calls on the console or the controls, and the result tells the caller
 * whether to keep it from the game. Key presses and text go to the console while it is open,
 * otherwise to the controls. Mouse and finger positions are both converted to drawable pixels
 * first, so UiInteraction works in one space for either. Without a scene, pointer events are
 * ignored while typing still works.
 */
#include "platform/ui/ui_sdl_input.hpp"

#include <SDL_events.h>
#include <SDL_touch.h>

#include "platform/ui/console_overlay.hpp"
#include "platform/ui/ui_interaction.hpp"

namespace hb {

namespace {
bool consoleKey(ConsoleOverlay& console, SDL_Keycode key) {
    switch (key) {
    // Only editing keys are handled here; the characters themselves arrive separately as
    // SDL_TEXTINPUT.
    case SDLK_BACKSPACE:
        console.backspace();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        console.submit();
        break;
    case SDLK_UP:
        console.historyUp();
        break;
    case SDLK_DOWN:
        console.historyDown();
        break;
    case SDLK_ESCAPE:
        console.setOpen(false);
        break;
    default:
        break;
    }
    return true; // an open console keeps every key from the game
}

bool fieldKey(UiInteraction& ui, SDL_Keycode key) {
    // With no field in focus the key is left to the game.
    if (!ui.focusedField())
        return false;
    switch (key) {
    case SDLK_BACKSPACE:
        ui.backspace();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    // Escape submits the field just as Return does.
    case SDLK_ESCAPE:
        ui.submit();
        break;
    default:
        break;
    }
    return true; // letters typed into a field do not steer the truck
}
} // namespace

bool routeUiEvent(const SDL_Event& e, Scene* scene, UiInteraction& ui, ConsoleOverlay* console,
                  const UiEventSpace& space) {
    if (space.drawableSize.x > 0 && space.drawableSize.y > 0)
        ui.setWindowSize(space.drawableSize);
    const bool consoleOpen = console && console->isOpen();
    switch (e.type) {
    case SDL_KEYDOWN:
        // Tested before the open console takes its keys, so F1 also closes it.
        if (e.key.keysym.sym == SDLK_F1 && console) {
            console->toggle();
            return true;
        }
        if (consoleOpen)
            return consoleKey(*console, e.key.keysym.sym);
        return fieldKey(ui, e.key.keysym.sym);
    case SDL_TEXTINPUT:
        if (consoleOpen) {
            console->typeText(e.text.text);
            return true;
        }
        return ui.typeText(e.text.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!scene || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        const glm::vec2 at = glm::vec2(e.button.x, e.button.y) * space.pixelsPerPoint;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            ui.pointerDown(*scene, UiInteraction::kMouse, at);
        else
            ui.pointerUp(*scene, UiInteraction::kMouse, at);
        return false;
    }
    case SDL_MOUSEMOTION:
        if (scene && e.motion.which != SDL_TOUCH_MOUSEID)
            ui.pointerMove(*scene, UiInteraction::kMouse,
                           glm::vec2(e.motion.x, e.motion.y) * space.pixelsPerPoint);
        return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!scene || e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        // Fingers report fractions: (0.5, 0.25) in a 1920x1080 drawable becomes (960, 270). This
        // needs drawableSize filled in, as a zero size puts every touch at the origin.
        const glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * space.drawableSize;
        // Each finger keeps its own id as pointer id, so touches held at the same time stay apart.
        const UiInteraction::PointerId id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN)
            ui.pointerDown(*scene, id, at);
        else if (e.type == SDL_FINGERMOTION)
            ui.pointerMove(*scene, id, at);
        else
            ui.pointerUp(*scene, id, at);
        return false;
    }
    case SDL_WINDOWEVENT:
        // A release that happens while another window has the focus may not be reported here, so
        // presses under way are cancelled instead of staying held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ui.cancelPointers();
        return false;
    // SDL_KEYUP ends here too, so the game sees the release even of a key whose press was
    // withheld.
    default:
        return false;
    }
}

} // namespace hb
