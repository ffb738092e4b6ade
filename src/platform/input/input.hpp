#pragma once
#include "platform/input/axis.hpp"
#include "platform/input/button_states.hpp"
#include "platform/input/gamepads.hpp"
#include "platform/input/input_event.hpp"
#include "platform/input/touch.hpp"
#include "platform/input/touch_tracker.hpp"

#include <SDL_events.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hb {

// The player's input as the game sees it during one frame.
//
// Frame model: events (from SDL or pushed by code) queue up between frames;
// beginFrame() first turns last frame's "down" and "up" edges into plain held / not
// held, then applies the queued events in order, then updates touches and axes. So a
// key pressed between two frames reads "down" for exactly the next frame.
//
// Screen positions (mouse, touches) are window pixels with the origin at the bottom-left
// corner, y up, so that a drag upward gives a positive delta, as "Mouse Y" does.
//
// Named axes: "Horizontal" (A/D, Left/Right, left stick x), "Vertical" (S/W, Down/Up,
// left stick y), both smoothed; "Mouse X", "Mouse Y" (this frame's mouse movement times
// mouseAxisScale), "Mouse ScrollWheel" (wheel notches times scrollAxisScale).
//
// Touches: real touch screens report fingers; on desktop the held left mouse button is
// touch 0, and holding Ctrl while it is held adds touch 1 mirrored around the point
// where the button went down, so moving the mouse spreads or closes a two-finger pinch.
class Input {
  public:
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void beginFrame(float dt);

    // Feeding. Everything here is queued and takes effect at the next beginFrame().
    void handleEvent(const SDL_Event& event);
    // False (and nothing queued) when the name is no key.
    bool setKey(std::string_view name, bool down);
    // Down on the next frame, up on the one after.
    bool tapKey(std::string_view name);
    void setButton(int code, bool down);
    void moveMouse(glm::vec2 position);
    void moveMouseBy(glm::vec2 delta);
    void setMouseButton(int index, bool down);
    void scroll(float notches);
    void touchDown(int id, glm::vec2 position);
    void touchMove(int id, glm::vec2 position);
    void touchUp(int id);
    void setGamepadAxis(SDL_GameControllerAxis axis, float value);
    void loseFocus();

    // Takes effect at once: coordinate conversion of later SDL events depends on it.
    void setScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }

    // Keys and buttons by name (see buttonFromName); unknown names read false.
    bool getKey(std::string_view name) const { return buttons_.held(codeOf(name)); }
    bool getKeyDown(std::string_view name) const { return buttons_.down(codeOf(name)); }
    bool getKeyUp(std::string_view name) const { return buttons_.up(codeOf(name)); }
    // buttonFromName, answered from memory for a name asked before.
    int codeOf(std::string_view name) const;
    const ButtonStates& buttons() const { return buttons_; }
    bool anyKey() const { return buttons_.anyHeld(); }
    bool anyKeyDown() const { return buttons_.anyDown(); }

    // Mouse buttons: 0 left, 1 right, 2 middle.
    bool getMouseButton(int index) const { return buttons_.held(button::mouse(index)); }
    bool getMouseButtonDown(int index) const { return buttons_.down(button::mouse(index)); }
    bool getMouseButtonUp(int index) const { return buttons_.up(button::mouse(index)); }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    float scrollDelta() const { return scroll_; }

    // Smoothed value of a named axis, -1..1 for button axes; 0 for an unknown name.
    float getAxis(std::string_view name) const;
    // Without smoothing: -1, 0 or +1 from buttons, or the stick past its dead zone.
    float getAxisRaw(std::string_view name) const;
    // Adds an axis or replaces the one with the same name (its value restarts at 0).
    void defineAxis(AxisDef def);

    int touchCount() const { return static_cast<int>(touches_.touches().size()); }
    // The index-th touch of this frame, in the order the touches began.
    const Touch& getTouch(int index) const {
        return touches_.touches()[static_cast<size_t>(index)];
    }
    std::span<const Touch> touches() const { return touches_.touches(); }

    // Device acceleration in g. A phone lying flat reads (0, 0, -1); tilting it to the
    // right gives positive x. On desktop: the left stick tilts fully, or the Horizontal
    // keys tilt by keyTilt. setAcceleration() overrides both until reset with nullopt.
    glm::vec3 acceleration() const { return acceleration_; }
    void setAcceleration(std::optional<glm::vec3> value);

    // Locked: the cursor is hidden and held in place (SDL relative mouse mode when a
    // window exists); the mouse axes keep reporting movement.
    void setCursorLocked(bool locked);
    bool cursorLocked() const { return cursorLocked_; }

    const Gamepads& gamepads() const { return gamepads_; }

    float mouseAxisScale = 0.1f;
    float scrollAxisScale = 0.1f;
    float keyTilt = 0.5f;
    bool mouseEmulatesTouch = true;

    static constexpr int mouseTouchId = 0;
    static constexpr int pinchTouchId = 1;

  private:
    struct AxisState {
        AxisDef def;
        float buttonValue = 0.0f;
        float value = 0.0f;
        float raw = 0.0f;
    };

    void push(InputEvent event) { queue_.push_back(event); }
    void apply(const InputEvent& event);
    void applyButton(int code, bool down);
    void placeMouse(glm::vec2 position);
    void syncMouseTouch();
    void updateAxes(float dt);
    void updateAcceleration();
    const AxisState* findAxis(std::string_view name) const;
    void followWindow(Uint32 windowId);
    glm::vec2 fromWindow(float x, float y) const;
    int fingerSlot(std::int64_t sdlFinger, bool allocate);

    // Components ask for the same few names every frame, often through temporary strings
    // that share one address, so the names are kept by their text. Typed names that are no
    // key are kept too, up to a bound, so odd text cannot grow the table without end.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    static constexpr size_t knownNamesKept = 512;
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> knownNames_;

    std::vector<InputEvent> queue_;
    ButtonStates buttons_;
    TouchTracker touches_;
    Gamepads gamepads_;
    std::vector<AxisState> axes_;
    glm::ivec2 screen_{1280, 720};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    float scroll_ = 0.0f;
    bool mouseTouch_ = false;
    bool pinch_ = false;
    glm::vec2 pressPoint_{0.0f};
    std::map<std::int64_t, int> fingers_;
    std::optional<glm::vec3> accelerationOverride_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    bool cursorLocked_ = false;
};

} // namespace hb
