/*
 * Gives the UI widgets their behaviour: a player's action enters through a usable() check, changes
 * the stored state, and queues the matching bindings. State changes at once, while handlers run
 * later from the queue kept by UiSystem, so code that reads a control right after a setter sees
 * the new value before its handlers have run. The setters themselves skip the usable() check, so
 * game code can change a disabled control. Pointer hooks translate window points and taps into
 * those same calls, and painting is handed to UiPainter.
 */
#include "platform/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_interaction.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"

namespace hb {

namespace {
// Posts the bindings of `list` (a member of `w`) with value v to the UI phase.
template <class W> void notify(W& w, Bindings W::*list, Value v) {
    W* self = &w;
    Ref<Component> ref(&w);
    // The control may be destroyed before the queue runs, so the lambda tests `ref` before it
    // touches `self`. `v` is captured by value: two changes in one frame deliver two values, not
    // the last one twice.
    engine().service<UiSystem>().post(w, [ref, self, list, v] {
        if (!ref)
            return;
        const Bindings copy = self->*list; // a handler may change the list
        for (const Binding& b : copy)
            b.invoke(v);
    });
}
} // namespace

void Label::describe(Schema<Label>& s) {
    Widget::describe(s);
    s.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold)
        .field("format", &Label::format)
        .field("shrinkToFit", &Label::shrinkToFit);
}

void Image::describe(Schema<Image>& s) {
    Widget::describe(s);
    s.field("sprite", &Image::sprite).field("cornerRadius", &Image::cornerRadius);
}

void Panel::describe(Schema<Panel>& s) {
    Widget::describe(s);
    s.field("cornerRadius", &Panel::cornerRadius);
}

void Button::describe(Schema<Button>& s) {
    Widget::describe(s);
    // `interactable` belongs to Control, but only Widget::describe is called above, so each
    // control lists it itself.
    s.field("interactable", &Control::interactable)
        .field("sprite", &Button::sprite)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp);
}

Label* Button::label() const {
    // Looks at direct children only, in their order; a label nested deeper is not found.
    for (Transform* t : transform().children())
        if (auto* l = t->gameObject().getComponent<Label>())
            return l;
    return nullptr;
}

bool Button::click() {
    if (!usable())
        return false;
    // The observer runs at once, before the handlers are even queued, so it sees the state the
    // click found.
    if (clickObserver) clickObserver(*this);
    notify(*this, &Button::onClick, Value{});
    return true;
}

void Button::setHeld(bool down) {
    if (down == held_)
        return;
    // Only a press needs a usable button. A release goes through even if the button was disabled
    // or hidden meanwhile, so a pedal that got its press also gets its release.
    if (down && !usable())
        return;
    held_ = down;
    if (holdObserver) holdObserver(*this, down);
    notify(*this, down ? &Button::onPointerDown : &Button::onPointerUp, Value{down});
}

void Toggle::describe(Schema<Toggle>& s) {
    Widget::describe(s);
    s.field("isOn", &Toggle::isOn)
        .field("interactable", &Control::interactable)
        .field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn)
        return;
    isOn = on;
    notify(*this, &Toggle::onValueChanged, Value{on});
}

// True means that the tap was accepted.
bool Toggle::click() {
    if (!usable())
        return false;
    setIsOn(!isOn);
    return true;
}

void Slider::describe(Schema<Slider>& s) {
    Widget::describe(s);
    s.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Control::interactable)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::clampValue(float v) const {
    // The bounds may be given in either order, and std::clamp needs them sorted. NaN and both
    // infinities become the lower bound. With 0 to 5 and whole numbers, 2.5 gives 3 and 9 gives 5.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past the end of the track does not notify again: at
    // 1 in a range of 0 to 1, 1.4 becomes 1 and nothing is posted.
    if (v == value)
        return;
    value = v;
    notify(*this, &Slider::onValueChanged, Value{v});
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
}

bool Slider::slideTo(float v) {
    if (!usable())
        return false;
    setValue(v);
    return true;
}

float Slider::valueAt(float t) const {
    if (!std::isfinite(t))
        t = 0.0f;
    // Interpolates from minValue even when it is the larger bound, so a reversed slider works:
    // from 10 to 0, a `t` of 0.25 gives 7.5.
    return clampValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

float Slider::valueAtPoint(glm::vec2 at, glm::vec2 window) const {
    const ScreenRect r = screenRect(window);
    // The knob is as wide as the slider is high. A rectangle starting at x 100, 240 wide and 40
    // high, has its track from 120 to 320, so a press at 170 gives 0.25. A slider too narrow for a
    // track answers with its middle, which avoids dividing by zero or a negative span.
    const float knob = r.size().y * 0.5f;
    const float from = r.min.x + knob, span = r.size().x - 2.0f * knob;
    const float t = span > 1.0f ? (at.x - from) / span : 0.5f;
    return valueAt(t);
}

// The inverse of valueAt, also for reversed bounds: 7.5 between 10 and 0 gives 0.25. The result is
// clamped because `value` is a public field and may lie outside the range.
float Slider::fraction() const {
    if (maxValue == minValue)
        return 0.0f;
    const float t = (value - minValue) / (maxValue - minValue);
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void Dropdown::describe(Schema<Dropdown>& s) {
    Widget::describe(s);
    s.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("interactable", &Control::interactable)
        .field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::setValueWithoutNotify(int index) {
    // The empty case comes first because std::clamp must not get an upper bound of -1. With three
    // options, 7 becomes 2 and -4 becomes 0.
    value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int before = value;
    setValueWithoutNotify(index);
    // Compares the clamped result, so asking for an index past the end while the last option is
    // chosen stays silent.
    if (value != before)
        notify(*this, &Dropdown::onValueChanged, Value{value});
}

bool Dropdown::choose(int index) {
    if (!usable())
        return false;
    setValue(index);
    return true;
}

std::string Dropdown::captionText() const {
    // Checked again here because `options` and `value` are public and can change separately, for
    // example when the list shrinks.
    if (value < 0 || value >= static_cast<int>(options.size()))
        return {};
    return options[static_cast<size_t>(value)];
}

void InputField::describe(Schema<InputField>& s) {
    Widget::describe(s);
    s.field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &Control::interactable)
        .field("fontSize", &InputField::fontSize)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

void InputField::type(const std::string& typed) {
    if (!usable())
        return;
    // `typed` is the whole new content, not an addition. If cleaning leaves the same text, as when
    // only dropped characters were added, no handler is queued.
    const std::string clean = cleanTypedText(typed, characterLimit);
    if (clean != text) {
        text = clean;
        notify(*this, &InputField::onValueChanged, Value{text});
    }
}

void InputField::endEdit() {
    if (!usable())
        return;
    // Posted even when the text did not change during the edit.
    notify(*this, &InputField::onEndEdit, Value{text});
}

void Slider::pointerPressed(UiInteraction& ui, glm::vec2 at) {
    slideTo(valueAtPoint(at, ui.windowSize()));
}

void Slider::pointerDragged(UiInteraction& ui, glm::vec2 at) {
    slideTo(valueAtPoint(at, ui.windowSize()));
}

void Dropdown::pointerClicked(UiInteraction& ui) {
    // Closing is tested before usable(), so a list whose dropdown was disabled while open can
    // still be tapped shut.
    if (ui.openDropdown() == this)
        ui.closeDropdown();
    else if (usable() && !options.empty())
        ui.openList(*this);
}

void InputField::pointerPressed(UiInteraction& ui, glm::vec2) {
    if (usable())
        ui.focus(this);
}

void Label::paint(UiPainter& p) { p.label(*this); }
void Image::paint(UiPainter& p) { p.image(*this); }
void Panel::paint(UiPainter& p) { p.panel(*this); }
void Button::paint(UiPainter& p) { p.button(*this); }
void Toggle::paint(UiPainter& p) { p.toggle(*this); }
void Slider::paint(UiPainter& p) { p.slider(*this); }
void Dropdown::paint(UiPainter& p) { p.dropdown(*this); }
void InputField::paint(UiPainter& p) { p.inputField(*this); }

void registerUiTypes(TypeRegistry& r) {
    // Control, the shared base of the interactive widgets, gets no entry of its own.
    r.add<Widget>("Widget");
    r.add<Label>("Label");
    r.add<Image>("Image");
    r.add<Panel>("Panel");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<Slider>("Slider");
    r.add<Dropdown>("Dropdown");
    r.add<InputField>("InputField");
}

} // namespace hb
