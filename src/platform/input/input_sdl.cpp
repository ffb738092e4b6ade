// Translation of SDL events into queued input events.
#include "platform/input/input.hpp"

#include <SDL.h>

#include <algorithm>

namespace hb {
namespace {

// SDL numbers the buttons left, middle, right, while the game uses 0 left, 1 right, 2 middle, so
// subtracting one would swap the last two. Returns -1 for other buttons, which the caller drops.
int mouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace

void Input::followWindow(Uint32 windowId) {
    // SDL reports a size only when it changes; ask the window itself so that the
    // first events after start-up already flip correctly.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // An empty size is ignored and the last good one kept, since positions are flipped and
        // scaled with it.
        if (w > 0 && h > 0)
            setScreenSize(w, h);
    }
}

// SDL counts y down from the top edge. In a window 720 high, y = 700 becomes 20, near the bottom.
glm::vec2 Input::fromWindow(float x, float y) const {
    return glm::vec2(x, static_cast<float>(screen_.y) - y);
}

// Maps SDL's finger id to a small touch number. A finger already known keeps its number; an
// unknown one gets -1 unless allocate is set.
int Input::fingerSlot(std::int64_t sdlFinger, bool allocate) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end())
        return it->second;
    if (!allocate)
        return -1;
    // Lowest free number, so the first finger is touch 0 as games expect.
    int slot = 0;
    // Both places must be checked: fingers_ knows a finger whose touch-down is still queued, and
    // the tracker knows the mouse's touch and fingers whose release is still queued. With 0 held
    // by the mouse and 1 by a finger, the next finger gets 2.
    auto taken = [&](int s) {
        if (touches_.active(s))
            return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [s](const auto& f) { return f.second == s; });
    };
    while (taken(slot))
        ++slot;
    fingers_[sdlFinger] = slot;
    return slot;
}

// Most cases only queue a change for the next frame. The screen size and the finger numbers change
// at once, because later events of the same batch are converted with them.
void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is not a new press.
        if (e.key.repeat == 0)
            setButton(static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // Touch screens also send synthetic mouse events; the fingers already count.
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        followWindow(e.motion.windowID);
        // SDL's own movement is sent beside the position, since in relative mouse mode the mouse
        // can move while the cursor stays put. The vertical part is negated to match y up: yrel =
        // -5 becomes +5.
        push({.kind = InputEvent::Kind::MouseSdl,
              .a = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
              .b = glm::vec2(static_cast<float>(e.motion.xrel),
                             -static_cast<float>(e.motion.yrel))});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        int index = mouseIndex(e.button.button);
        if (index < 0)
            break;
        // The window size has to be current before fromWindow() flips the click position with it.
        // The position event carries no delta, so a click adds no movement of its own.
        followWindow(e.button.windowID);
        // The press point matters for the emulated touch, so place the cursor first.
        push({.kind = InputEvent::Kind::MouseSdl,
              .a = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        setMouseButton(index, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        float notches = e.wheel.preciseY;
        // SDL sets this flag when the system has reversed the scroll direction; negating makes
        // positive mean away from the player again.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        scroll(notches);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a finger going down may claim a number. Motion or lift of a finger never seen going
        // down gets -1 and is dropped.
        int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0)
            break;
        // SDL gives finger positions as fractions of the window from its top-left corner. On a
        // 1280 by 720 screen, (0.25, 0.25) becomes (320, 540).
        glm::vec2 p(e.tfinger.x * static_cast<float>(screen_.x),
                    (1.0f - e.tfinger.y) * static_cast<float>(screen_.y));
        if (e.type == SDL_FINGERDOWN) {
            touchDown(slot, p);
        } else if (e.type == SDL_FINGERMOTION) {
            touchMove(slot, p);
        } else {
            // The lift position goes in first, because the tracker ignores moves of a touch that
            // is already ending.
            touchMove(slot, p);
            touchUp(slot);
            // The id is forgotten now, though the release is still queued; until that is applied,
            // the tracker's active touch keeps the number from being reused.
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    // For an added device `which` is a device index, but for a removed one it is the instance id,
    // the same kind of id that axis events carry.
    case SDL_CONTROLLERDEVICEADDED:
        gamepads_.open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads_.close(e.cdevice.which);
        // Releases each gamepad button code, so that none stays held after its pad is gone.
        for (int b = 0; b < button::gamepadCount; ++b)
            setButton(button::firstGamepad + b, false);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and
        // the clamp brings it back.
        push({.kind = InputEvent::Kind::PadAxis,
              .code = e.caxis.axis,
              .id = e.caxis.which,
              .value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f)});
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons beyond the block of gamepad codes are dropped, as their sum would fall outside
        // it.
        if (e.cbutton.button < button::gamepadCount)
            setButton(button::firstGamepad + e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        // SDL sends this for resizes by the user and by the program alike.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            setScreenSize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            loseFocus();
        break;
    default:
        break;
    }
}

} // namespace hb
