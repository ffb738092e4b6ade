#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/control.hpp"

namespace hb {

class Dropdown;
class InputField;
class WidgetList;

// The rows of a drop-down's open list in window pixels: touch-sized, below the control,
// or above it when they do not fit below.
std::vector<ScreenRect> dropdownListRows(const Dropdown& d, glm::vec2 window);

// What players do to the controls with pointers (mouse, fingers) and the keyboard: which
// control each pointer pressed, the focused input field, the open drop-down list. It acts
// through the controls' pointer hooks, which use their player methods (click, setHeld,
// slideTo, choose, type), so every handler runs in the frame's UI-events phase. Positions
// are window pixels, origin top left. Hit tests walk the UI system's draw list.
//
// A press goes to the topmost widget under it (labels let it through); a panel or image
// takes it for the first control among itself and its ancestors, or else swallows it, so
// what lies behind a menu is not touched. Controls smaller than the touch size also take
// presses around them, unless something drawn above is there.
class UiInteraction {
  public:
    using PointerId = int64_t;
    static constexpr PointerId kMouse = -1;

    // Without a widget list (a loading screen's painter) nothing is ever hit.
    explicit UiInteraction(WidgetList* widgets = nullptr) : widgets_(widgets) {}

    void setWindowSize(glm::vec2 size) { window_ = size; }
    glm::vec2 windowSize() const { return window_; }

    // True when the press landed on the UI (a control, a panel, the open list).
    bool pointerDown(Scene& scene, PointerId id, glm::vec2 at);
    void pointerMove(Scene& scene, PointerId id, glm::vec2 at);
    // A click happens when a pointer goes up over the control it went down on.
    void pointerUp(Scene& scene, PointerId id, glm::vec2 at);
    // The window lost focus: held buttons are let go without a click.
    void cancelPointers();
    // Whether this pointer's press started on the UI (game code ignores such touches).
    bool pointerOnUi(PointerId id) const;

    // Keyboard for the focused input field; each returns true when a field took it.
    bool typeText(std::string_view utf8);
    bool backspace();
    // Enter or Escape: the edit ends (onEndEdit) and the field lets go of the keyboard.
    bool submit();

    // Null when no usable field has the keyboard.
    InputField* focusedField();
    // Gives `field` the keyboard (null: nobody); the field that had it ends its edit.
    void focus(InputField* field);
    Dropdown* openDropdown() const;
    // Opens the list of `d` (closing any other).
    void openList(Dropdown& d);
    void closeDropdown();
    // Whether some pointer is down on this widget (drawn pressed).
    bool isPressed(const Widget& w) const;
    // The row of the open list a pointer is down on, or -1.
    int pressedRow() const;

    struct Hit {
        Control* control = nullptr; // the control the press goes to
        bool onUi = false;         // some widget is there (a control or a blocker)
    };
    Hit hitTest(Scene& scene, glm::vec2 at) const;

    // Forgets every press, the focus and the open list (a scene is going).
    void reset();

  private:
    struct Press {
        Ref<Control> control;
        int row = -1; // a row of the open list
    };
    void release(PointerId id, Press& p);

    WidgetList* widgets_;
    glm::vec2 window_{Widget::kReferenceWidth, Widget::kReferenceHeight};
    std::map<PointerId, Press> presses_;
    Ref<InputField> focused_;
    Ref<Dropdown> open_;
};

} // namespace hb
