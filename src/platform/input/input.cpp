/*
 * Collects input as queued events and turns them into the state of one frame: buttons, mouse,
 * touches, axes and acceleration. beginFrame clears the per-frame values, applies the events that
 * are due in order, and then works out axes and acceleration from the result. Keys, mouse moves,
 * touches and pad values set from code therefore show up only after the next beginFrame, while
 * screen size, cursor lock and an acceleration override take effect at once. The mouse can also
 * stand in for one finger, or for two while Ctrl is held.
 */
#include "platform/input/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hb {
namespace {

AxisDef defaultAxis(std::string name, std::vector<SDL_Scancode> positive,
                    std::vector<SDL_Scancode> negative, SDL_GameControllerAxis stick, bool invert) {
    AxisDef def;
    def.name = std::move(name);
    for (auto code : positive)
        def.positive.push_back(static_cast<int>(code));
    for (auto code : negative)
        def.negative.push_back(static_cast<int>(code));
    def.gamepadAxis = stick;
    def.invertGamepad = invert;
    return def;
}

bool anyHeld(const ButtonStates& buttons, const std::vector<int>& codes) {
    return std::any_of(codes.begin(), codes.end(), [&](int c) { return buttons.held(c); });
}

} // namespace

Input::Input() {
    defineAxis(defaultAxis("Horizontal", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT},
                           {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, SDL_CONTROLLER_AXIS_LEFTX, false));
    // SDL's stick y grows downward; pushing the stick forward must read positive.
    defineAxis(defaultAxis("Vertical", {SDL_SCANCODE_W, SDL_SCANCODE_UP},
                           {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, SDL_CONTROLLER_AXIS_LEFTY, true));
}

void Input::beginFrame(float dt) {
    // Edges, mouse delta and scroll belong to a single frame and must be cleared before the events
    // below add to them.
    buttons_.beginFrame();
    touches_.beginFrame();
    mouseDelta_ = glm::vec2(0.0f);
    scroll_ = 0.0f;

    std::vector<InputEvent> later;
    std::vector<InputEvent> now;
    // Takes the events out of queue_ first, so that a push made while applying one cannot
    // invalidate the references this loop holds.
    now.swap(queue_);
    for (auto& event : now) {
        if (event.delayFrames > 0) {
            --event.delayFrames;
            later.push_back(event);
        } else {
            apply(event);
        }
    }
    // Anything queued while applying (nothing today) stays behind the delayed events.
    later.insert(later.end(), queue_.begin(), queue_.end());
    queue_.swap(later);

    touches_.finishFrame();
    // Axes and acceleration read held buttons and pad values, so they wait until the events due
    // this frame are applied.
    updateAxes(dt);
    updateAcceleration();
}

void Input::apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Button:
        applyButton(e.code, e.down);
        break;
    case InputEvent::Kind::MouseTo:
        // Must be worked out before placeMouse overwrites the old position. Deltas add up: from
        // (10, 10), moves to (15, 10) and (18, 10) give (8, 0).
        mouseDelta_ += e.a - mousePosition_;
        placeMouse(e.a);
        break;
    case InputEvent::Kind::MouseBy:
        mouseDelta_ += e.a;
        // With the cursor locked the position stays put and only the delta reports the movement.
        if (!cursorLocked_)
            placeMouse(mousePosition_ + e.a);
        break;
    case InputEvent::Kind::MouseSdl:
        // The event brings its own delta in b, which need not match the change in position.
        mouseDelta_ += e.b;
        placeMouse(e.a);
        break;
    case InputEvent::Kind::Wheel:
        scroll_ += e.value;
        break;
    case InputEvent::Kind::TouchDown:
        touches_.down(e.id, e.a);
        break;
    case InputEvent::Kind::TouchMove:
        touches_.move(e.id, e.a);
        break;
    case InputEvent::Kind::TouchUp:
        touches_.up(e.id);
        break;
    case InputEvent::Kind::PadAxis:
        gamepads_.setAxis(e.id, e.code, e.value);
        break;
    case InputEvent::Kind::ReleaseAll:
        buttons_.releaseAll();
        // The buttons behind the emulated touches are now up, so those touches have to end too.
        syncMouseTouch();
        break;
    }
}

void Input::applyButton(int code, bool down) {
    if (down)
        buttons_.press(code);
    else
        buttons_.release(code);
    // Runs after each button event, not just the mouse's, because Ctrl also starts and ends the
    // pinch.
    syncMouseTouch();
}

void Input::placeMouse(glm::vec2 position) {
    mousePosition_ = position;
    if (mouseTouch_)
        touches_.move(mouseTouchId, position);
    // The second finger mirrors the mouse about the press point: pressed at (100, 100) with the
    // mouse now at (130, 110), it sits at (70, 90).
    if (pinch_)
        touches_.move(pinchTouchId, 2.0f * pressPoint_ - position);
}

// Compares the touches wanted with those active and sends just the difference, so a repeated call
// with nothing changed does nothing. A pinch needs the mouse touch, so letting go of the button
// ends both.
void Input::syncMouseTouch() {
    bool wantTouch = mouseEmulatesTouch && buttons_.held(button::mouse(0));
    bool ctrl = buttons_.held(SDL_SCANCODE_LCTRL) || buttons_.held(SDL_SCANCODE_RCTRL);
    bool wantPinch = wantTouch && ctrl;
    if (wantTouch && !mouseTouch_) {
        // Stays fixed until the touch ends, so a Ctrl pressed halfway through a drag still mirrors
        // about the place where the drag began.
        pressPoint_ = mousePosition_;
        touches_.down(mouseTouchId, mousePosition_);
        mouseTouch_ = true;
    } else if (!wantTouch && mouseTouch_) {
        touches_.up(mouseTouchId);
        mouseTouch_ = false;
    }
    if (wantPinch && !pinch_) {
        touches_.down(pinchTouchId, 2.0f * pressPoint_ - mousePosition_);
        pinch_ = true;
    } else if (!wantPinch && pinch_) {
        touches_.up(pinchTouchId);
        pinch_ = false;
    }
}

void Input::updateAxes(float dt) {
    for (auto& axis : axes_) {
        float buttonsRaw = 0.0f;
        if (anyHeld(buttons_, axis.def.positive))
            buttonsRaw += 1.0f;
        if (anyHeld(buttons_, axis.def.negative))
            buttonsRaw -= 1.0f;
        // With both sides held the raw value is 0, so the axis eases back at its gravity as if
        // released.
        axis.buttonValue = stepButtonAxis(axis.buttonValue, buttonsRaw, dt, axis.def);

        float stick = 0.0f;
        if (axis.def.gamepadAxis >= 0) {
            stick = applyDeadZone(gamepads_.axis(axis.def.gamepadAxis), axis.def.deadZone);
            if (axis.def.invertGamepad)
                stick = -stick;
        }
        // A tie goes to the stick: it is the finer control.
        bool stickWins = stick != 0.0f && std::fabs(stick) >= std::fabs(axis.buttonValue);
        axis.value = stickWins ? stick : axis.buttonValue;
        // Compares with the full button value, not the eased one. Just after a press, with the
        // eased value at 0.05 and the stick at 0.5, value reads 0.5 while raw already reads 1.
        axis.raw = stick != 0.0f && std::fabs(stick) >= std::fabs(buttonsRaw) ? stick : buttonsRaw;
    }
}

void Input::updateAcceleration() {
    // An override wins over stick and keys until setAcceleration is called with no value.
    if (accelerationOverride_) {
        acceleration_ = *accelerationOverride_;
        return;
    }
    float x = applyDeadZone(gamepads_.axis(SDL_CONTROLLER_AXIS_LEFTX), 0.19f);
    float y = -applyDeadZone(gamepads_.axis(SDL_CONTROLLER_AXIS_LEFTY), 0.19f);
    // Keys tilt only while the stick rests in its dead zone on both axes. They are read as held
    // buttons, so the tilt does not ease in like the axis value.
    if (x == 0.0f && y == 0.0f) {
        if (const AxisState* h = findAxis("Horizontal")) {
            float keys = 0.0f;
            if (anyHeld(buttons_, h->def.positive))
                keys += 1.0f;
            if (anyHeld(buttons_, h->def.negative))
                keys -= 1.0f;
            x = keys * keyTilt;
        }
    }
    // Fills z so that the vector has length 1: x = 0.6, y = 0 gives z = -0.8. A stick pushed into
    // a corner, such as (0.8, 0.8), would put -0.28 under the root, hence the lower bound; z is
    // then 0.
    float flat = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
    acceleration_ = glm::vec3(x, y, -flat);
}

const Input::AxisState* Input::findAxis(std::string_view name) const {
    for (const auto& axis : axes_)
        if (axis.def.name == name)
            return &axis;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    if (name == "Mouse X")
        return mouseDelta_.x * mouseAxisScale;
    if (name == "Mouse Y")
        return mouseDelta_.y * mouseAxisScale;
    if (name == "Mouse ScrollWheel")
        return scroll_ * scrollAxisScale;
    const AxisState* axis = findAxis(name);
    return axis ? axis->value : 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    const AxisState* axis = findAxis(name);
    // The mouse axes are normally not in axes_ and have no raw form, so they fall through to
    // getAxis, which gives 0 for an unknown name.
    return axis ? axis->raw : getAxis(name);
}

void Input::defineAxis(AxisDef def) {
    for (auto& axis : axes_) {
        if (axis.def.name == def.name) {
            // Replaces the whole state and not just the definition, so an eased value from the old
            // axis does not carry over.
            axis = AxisState{std::move(def)};
            return;
        }
    }
    axes_.push_back(AxisState{std::move(def)});
}

// Remembers answers by the name as spelled, including -1 for unknown names, to skip normalising on
// repeated queries. The cap stops names made up at run time from growing the map without end;
// names beyond it are looked up afresh each time.
int Input::codeOf(std::string_view name) const {
    if (auto known = knownNames_.find(name); known != knownNames_.end())
        return known->second;
    const int code = buttonFromName(name);
    if (knownNames_.size() < knownNamesKept)
        knownNames_.emplace(name, code);
    return code;
}

bool Input::setKey(std::string_view name, bool down) {
    int code = buttonFromName(name);
    if (code < 0)
        return false;
    setButton(code, down);
    return true;
}

bool Input::tapKey(std::string_view name) {
    int code = buttonFromName(name);
    if (code < 0)
        return false;
    push({.kind = InputEvent::Kind::Button, .code = code, .down = true});
    // The release waits one frame: the first beginFrame applies the press and lowers the delay to
    // 0, the second applies the release. The key thus reads as held for one whole frame.
    push({.kind = InputEvent::Kind::Button, .code = code, .down = false, .delayFrames = 1});
    return true;
}

void Input::setButton(int code, bool down) {
    push({.kind = InputEvent::Kind::Button, .code = code, .down = down});
}

void Input::moveMouse(glm::vec2 position) {
    push({.kind = InputEvent::Kind::MouseTo, .a = position});
}

void Input::moveMouseBy(glm::vec2 delta) {
    push({.kind = InputEvent::Kind::MouseBy, .a = delta});
}

void Input::setMouseButton(int index, bool down) {
    if (index >= 0 && index < button::mouseCount)
        setButton(button::mouse(index), down);
}

void Input::scroll(float notches) {
    push({.kind = InputEvent::Kind::Wheel, .value = notches});
}

void Input::touchDown(int id, glm::vec2 position) {
    push({.kind = InputEvent::Kind::TouchDown, .id = id, .a = position});
}

void Input::touchMove(int id, glm::vec2 position) {
    push({.kind = InputEvent::Kind::TouchMove, .id = id, .a = position});
}

void Input::touchUp(int id) {
    push({.kind = InputEvent::Kind::TouchUp, .id = id});
}

void Input::setGamepadAxis(SDL_GameControllerAxis axis, float value) {
    // The value goes to the virtual pad and stays there until set again, competing with real pads
    // by size. It is clamped because setAxis stores what it is given.
    push({.kind = InputEvent::Kind::PadAxis,
          .code = static_cast<int>(axis),
          .id = Gamepads::virtualPad,
          .value = std::clamp(value, -1.0f, 1.0f)});
}

void Input::loseFocus() {
    push({.kind = InputEvent::Kind::ReleaseAll});
    // A locked cursor would stay captured by a window the player has left.
    setCursorLocked(false);
}

void Input::setScreenSize(int width, int height) {
    // Keeps both sides at 1 or more, so a window reported as 0 by 0 does not leave a zero size
    // behind.
    screen_ = glm::ivec2(std::max(width, 1), std::max(height, 1));
}

void Input::setAcceleration(std::optional<glm::vec3> value) {
    // Clearing the override leaves the last acceleration in place until the next beginFrame works
    // out a new one.
    accelerationOverride_ = value;
    if (value)
        acceleration_ = *value;
}

void Input::setCursorLocked(bool locked) {
    cursorLocked_ = locked;
    // Without a video subsystem (headless) the flag is all there is.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

} // namespace hb
