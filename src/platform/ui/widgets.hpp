#pragma once
// The controls a scene can place on screen. Each is a component, so it is shown,
// hidden and found like any other; each paints itself with the UI's painter, and the
// controls among them answer the pointer through Control's hooks.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/schema.hpp"
#include "platform/engine/text_source.hpp"
#include "platform/ui/control.hpp"
#include "platform/ui/money_text.hpp"

namespace hb {

// A text label. `alignment`: 0 left, 1 centre, 2 right.
class Label : public Widget, public TextSource {
  public:
    std::string text;
    float fontSize = 36.0f;
    int alignment = 1;
    bool bold = false;
    // Money: a text holding one amount is drawn as the wallet shows money ("1,234 $");
    // MoneyChange adds the plus of a gain ("+150 $"). Other texts draw as written.
    TextFormat format = TextFormat::Plain;
    // Drawn smaller, rather than spilling out, when the text outgrows the label's box.
    bool shrinkToFit = false;
    static void describe(Schema<Label>& s);
    std::string displayText() const override { return text; }
    // What the player reads: `text` in the label's format.
    std::string shownText() const { return formatted(text, format); }
    void paint(UiPainter& p) override;
    bool catchesPointer() const override { return false; }
};

// A filled rectangle, or a named sprite (an icon the UI draws, tinted by `color`; the
// object's Z rotation turns it, so a steering wheel can spin).
class Image : public Widget {
  public:
    std::string sprite;
    float cornerRadius = 12.0f;
    static void describe(Schema<Image>& s);
    void paint(UiPainter& p) override;
};

// A background that catches touches so that what is behind it does not get them.
class Panel : public Widget {
  public:
    float cornerRadius = 16.0f;
    static void describe(Schema<Panel>& s);
    void paint(UiPainter& p) override;
};

// A rounded button in `color`; `sprite` draws an icon on it. Its first child label is
// its caption.
class Button : public Control {
  public:
    // Watches what players do to buttons (the run recorder); empty unless someone listens.
    static inline std::function<void(Button&)> clickObserver;
    static inline std::function<void(Button&, bool)> holdObserver;

    std::string sprite;
    Bindings onClick;
    // Also fired while the button is held down (pedals, steering arrows): handlers
    // with a bool argument get true on press and false on release.
    Bindings onPointerDown;
    Bindings onPointerUp;
    static void describe(Schema<Button>& s);

    // The first label among the button's children, if any.
    Label* label() const;
    // A player's click: only when shown and interactable. The handlers run in the
    // next UI-events phase of the frame.
    bool click();
    bool held() const { return held_; }
    void setHeld(bool down);

    void paint(UiPainter& p) override;
    void pointerPressed(UiInteraction&, glm::vec2) override { setHeld(true); }
    void pointerReleased(UiInteraction&) override { setHeld(false); }
    void pointerClicked(UiInteraction&) override { click(); }

  private:
    bool held_ = false;
};

class Toggle : public Control {
  public:
    bool isOn = false;
    Bindings onValueChanged; // handlers get the new state
    static void describe(Schema<Toggle>& s);
    // Changes the state as a player would; handlers run in the UI-events phase.
    void setIsOn(bool on);
    // Changes the state without calling handlers (code restoring stored settings).
    void setIsOnWithoutNotify(bool on) { isOn = on; }
    // A player's tap: flips the state, only when shown and interactable.
    bool click();

    void paint(UiPainter& p) override;
    void pointerClicked(UiInteraction&) override { click(); }
};

class Slider : public Control {
  public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Bindings onValueChanged; // handlers get the new value
    static void describe(Schema<Slider>& s);
    void setValue(float v); // clamps (and rounds for whole numbers); notifies on change
    void setValueWithoutNotify(float v);
    float clampValue(float v) const;
    // A player's drag to `v`: only when shown and interactable.
    bool slideTo(float v);
    // The value at `t` of the way along the track (0 left, 1 right).
    float valueAt(float t) const;
    // Where the value sits along the track, 0..1.
    float fraction() const;
    // The value under window point `at`: the knob's centre stops half a knob in.
    float valueAtPoint(glm::vec2 at, glm::vec2 window) const;

    void paint(UiPainter& p) override;
    void pointerPressed(UiInteraction& ui, glm::vec2 at) override;
    void pointerDragged(UiInteraction& ui, glm::vec2 at) override;
};

class Dropdown : public Control {
  public:
    std::vector<std::string> options;
    int value = 0;
    Bindings onValueChanged; // handlers get the new index
    static void describe(Schema<Dropdown>& s);
    void setValue(int index); // clamps to the options; notifies on change
    void setValueWithoutNotify(int index);
    // A player's pick from the open list: only when shown and interactable.
    bool choose(int index);
    // The text of the chosen option (empty when there are no options).
    std::string captionText() const;

    void paint(UiPainter& p) override;
    // A tap opens the list, or closes it when it is open.
    void pointerClicked(UiInteraction& ui) override;
};

class InputField : public Control, public TextSource {
  public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0; // 0: no limit
    float fontSize = 36.0f;
    Bindings onValueChanged;
    Bindings onEndEdit;
    static void describe(Schema<InputField>& s);
    std::string displayText() const override { return text; }
    // Typing as a player would: control characters are dropped, the limit is kept in
    // whole characters (UTF-8), and the handlers run in the UI-events phase.
    // The field's text becomes `typed` as cleaned.
    void type(const std::string& typed);
    void endEdit();

    void paint(UiPainter& p) override;
    // A press gives it the keyboard.
    void pointerPressed(UiInteraction& ui, glm::vec2 at) override;
};

void registerUiTypes(TypeRegistry& registry);
void registerUiCommands(class Console& console);

} // namespace hb
