#pragma once
// The controls a scene can place on screen. Each is a component, so it is shown,
// hidden and found like any other; drawing is the UI system's business.
#include <string>
#include <vector>

#include "platform/engine/schema.hpp"
#include "platform/engine/text_source.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

// A text label. `alignment`: 0 left, 1 centre, 2 right.
class Label : public Widget, public TextSource {
  public:
    std::string text;
    float fontSize = 36.0f;
    int alignment = 1;
    bool bold = false;
    static void describe(Schema<Label>& s);
    std::string displayText() const override { return text; }
};

// A filled rectangle, optionally showing a named sprite (an icon the UI draws).
class Image : public Widget {
  public:
    std::string sprite;
    float cornerRadius = 12.0f;
    static void describe(Schema<Image>& s);
};

// A background that catches touches so that what is behind it does not get them.
class Panel : public Widget {
  public:
    float cornerRadius = 16.0f;
    static void describe(Schema<Panel>& s);
};

class Button : public Widget {
  public:
    bool interactable = true;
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

  private:
    bool held_ = false;
};

class Toggle : public Widget {
  public:
    bool isOn = false;
    bool interactable = true;
    Bindings onValueChanged; // handlers get the new state
    static void describe(Schema<Toggle>& s);
    // Changes the state as a player would; handlers run in the UI-events phase.
    void setIsOn(bool on);
    // Changes the state without calling handlers (code restoring stored settings).
    void setIsOnWithoutNotify(bool on) { isOn = on; }
};

class Slider : public Widget {
  public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Bindings onValueChanged; // handlers get the new value
    static void describe(Schema<Slider>& s);
    void setValue(float v); // clamps (and rounds for whole numbers); notifies on change
    void setValueWithoutNotify(float v);
    float clampValue(float v) const;
};

class Dropdown : public Widget {
  public:
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    Bindings onValueChanged; // handlers get the new index
    static void describe(Schema<Dropdown>& s);
    void setValue(int index); // clamps to the options; notifies on change
    void setValueWithoutNotify(int index);
};

class InputField : public Widget, public TextSource {
  public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0; // 0: no limit
    bool interactable = true;
    float fontSize = 36.0f;
    Bindings onValueChanged;
    Bindings onEndEdit;
    static void describe(Schema<InputField>& s);
    std::string displayText() const override { return text; }
    // Typing as a player would: control characters are dropped, the limit is kept in
    // whole characters (UTF-8), and the handlers run in the UI-events phase.
    void type(const std::string& typed);
    void endEdit();
};

void registerUiTypes(TypeRegistry& registry);
void registerUiCommands(class Console& console);

} // namespace hb
