#include "platform/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"

namespace hb {

namespace {
// Posts the bindings of `list` (a member of `w`) with value v to the UI phase.
template <class W> void notify(W& w, Bindings W::*list, Value v) {
    W* self = &w;
    Ref<Component> ref(&w);
    engine().service<UiSystem>().post(w, [ref, self, list, v] {
        if (!ref)
            return;
        const Bindings copy = self->*list; // a handler may change the list
        for (const Binding& b : copy)
            b.invoke(v);
    });
}

bool usable(const Component& c, bool interactable) {
    return !c.destroyed() && c.gameObject().activeInHierarchy() && c.enabled() && interactable;
}
} // namespace

void Label::describe(Schema<Label>& s) {
    Widget::describe(s);
    s.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold);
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
    s.field("interactable", &Button::interactable)
        .field("sprite", &Button::sprite)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp);
}

Label* Button::label() const {
    for (Transform* t : transform().children())
        if (auto* l = t->gameObject().getComponent<Label>())
            return l;
    return nullptr;
}

bool Button::click() {
    if (!usable(*this, interactable))
        return false;
    if (clickObserver) clickObserver(*this);
    notify(*this, &Button::onClick, Value{});
    return true;
}

void Button::setHeld(bool down) {
    if (down == held_)
        return;
    if (down && !usable(*this, interactable))
        return;
    held_ = down;
    if (holdObserver) holdObserver(*this, down);
    notify(*this, down ? &Button::onPointerDown : &Button::onPointerUp, Value{down});
}

void Toggle::describe(Schema<Toggle>& s) {
    Widget::describe(s);
    s.field("isOn", &Toggle::isOn)
        .field("interactable", &Toggle::interactable)
        .field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn)
        return;
    isOn = on;
    notify(*this, &Toggle::onValueChanged, Value{on});
}

bool Toggle::click() {
    if (!usable(*this, interactable))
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
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value)
        return;
    value = v;
    notify(*this, &Slider::onValueChanged, Value{v});
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
}

bool Slider::slideTo(float v) {
    if (!usable(*this, interactable))
        return false;
    setValue(v);
    return true;
}

float Slider::valueAt(float t) const {
    if (!std::isfinite(t))
        t = 0.0f;
    return clampValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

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
        .field("interactable", &Dropdown::interactable)
        .field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::setValueWithoutNotify(int index) {
    value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int before = value;
    setValueWithoutNotify(index);
    if (value != before)
        notify(*this, &Dropdown::onValueChanged, Value{value});
}

bool Dropdown::choose(int index) {
    if (!usable(*this, interactable))
        return false;
    setValue(index);
    return true;
}

std::string Dropdown::captionText() const {
    if (value < 0 || value >= static_cast<int>(options.size()))
        return {};
    return options[static_cast<size_t>(value)];
}

void InputField::describe(Schema<InputField>& s) {
    Widget::describe(s);
    s.field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("fontSize", &InputField::fontSize)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

bool InputField::usable() const {
    return hb::usable(*this, interactable);
}

void InputField::type(const std::string& typed) {
    if (!usable())
        return;
    const std::string clean = cleanTypedText(typed, characterLimit);
    if (clean != text) {
        text = clean;
        notify(*this, &InputField::onValueChanged, Value{text});
    }
}

void InputField::endEdit() {
    if (!usable())
        return;
    notify(*this, &InputField::onEndEdit, Value{text});
}

void registerUiTypes(TypeRegistry& r) {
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
