#include "platform/ui/ui_interaction.hpp"

#include <algorithm>

#include "platform/engine/scene.hpp"
#include "platform/ui/ui_draw_order.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
bool isControl(const Widget& w) {
    return dynamic_cast<const Button*>(&w) || dynamic_cast<const Toggle*>(&w) ||
           dynamic_cast<const Slider*>(&w) || dynamic_cast<const Dropdown*>(&w) ||
           dynamic_cast<const InputField*>(&w);
}

// The control a press on `w` belongs to: w itself or its nearest control ancestor.
Widget* controlFor(Widget& w) {
    for (Transform* t = &w.transform(); t; t = t->parent()) {
        ++uiWork().parentSteps;
        uiWork().componentsVisited += t->gameObject().components().size();
        for (Widget* c : t->gameObject().getComponents<Widget>())
            if (isControl(*c) && c->isActiveAndEnabled())
                return c;
    }
    return nullptr;
}
} // namespace

bool controlUsable(const Widget& w) {
    if (!w.isActiveAndEnabled())
        return false;
    if (auto* b = dynamic_cast<const Button*>(&w))
        return b->interactable;
    if (auto* t = dynamic_cast<const Toggle*>(&w))
        return t->interactable;
    if (auto* s = dynamic_cast<const Slider*>(&w))
        return s->interactable;
    if (auto* d = dynamic_cast<const Dropdown*>(&w))
        return d->interactable;
    if (auto* f = dynamic_cast<const InputField*>(&w))
        return f->interactable;
    return false;
}

std::vector<ScreenRect> dropdownListRows(const Dropdown& d, glm::vec2 window) {
    const ScreenRect r = d.screenRect(window);
    const float rowHeight =
        std::max(r.size().y, Widget::kMinTouchSize * Widget::canvasScale(window));
    const float total = rowHeight * static_cast<float>(d.options.size());
    float top = r.max.y;
    if (top + total > window.y && r.min.y - total >= 0.0f)
        top = r.min.y - total;
    top = std::max(0.0f, std::min(top, window.y - total));
    std::vector<ScreenRect> rows;
    for (size_t i = 0; i < d.options.size(); ++i) {
        const float y = top + rowHeight * static_cast<float>(i);
        rows.push_back({{r.min.x, y}, {r.max.x, y + rowHeight}});
    }
    return rows;
}

UiInteraction::Hit UiInteraction::hitTest(Scene& scene, glm::vec2 at) const {
    ++uiWork().hitTests;
    const std::vector<Widget*> order = widgetsInDrawOrder(scene);
    size_t blocker = 0; // widgets from here up may still take the press by touch size
    for (size_t i = order.size(); i-- > 0;) {
        Widget& w = *order[i];
        ++uiWork().widgetsChecked;
        if (dynamic_cast<Label*>(&w) || !w.screenRect(window_).contains(at))
            continue;
        if (Widget* c = controlFor(w))
            return {c, true};
        blocker = i + 1;
        break;
    }
    for (size_t i = order.size(); i-- > blocker;)
        if (++uiWork().widgetsChecked; isControl(*order[i]) && order[i]->touchRect(window_).contains(at))
            return {order[i], true};
    return {nullptr, blocker > 0};
}

bool UiInteraction::pointerDown(Scene& scene, PointerId id, glm::vec2 at) {
    if (auto it = presses_.find(id); it != presses_.end()) { // its release never came
        Press stale = it->second;
        presses_.erase(it);
        release(id, stale);
    }
    if (Dropdown* d = openDropdown()) {
        const std::vector<ScreenRect> rows = dropdownListRows(*d, window_);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].contains(at)) {
                presses_[id] = {Ref<Widget>(d), static_cast<int>(i)};
                return true;
            }
        // A press beside the open list only closes it, like a tap on a backdrop; one on
        // the drop-down itself closes it when it is released there.
        if (hitTest(scene, at).control != d) {
            closeDropdown();
            focus(nullptr);
            presses_[id] = {};
            return true;
        }
    }
    const Hit hit = hitTest(scene, at);
    if (InputField* f = focusedField(); f && hit.control != f)
        focus(nullptr);
    if (!hit.onUi)
        return false;
    presses_[id] = {Ref<Widget>(hit.control), -1};
    if (!hit.control)
        return true;
    if (auto* b = dynamic_cast<Button*>(hit.control)) {
        b->setHeld(true);
    } else if (auto* s = dynamic_cast<Slider*>(hit.control)) {
        s->slideTo(sliderValueAt(*s, at));
    } else if (auto* f = dynamic_cast<InputField*>(hit.control)) {
        if (f->usable())
            focus(f);
    }
    return true;
}

void UiInteraction::pointerMove(Scene&, PointerId id, glm::vec2 at) {
    auto it = presses_.find(id);
    if (it == presses_.end() || it->second.row >= 0)
        return;
    if (auto* s = dynamic_cast<Slider*>(it->second.widget.get()))
        s->slideTo(sliderValueAt(*s, at));
}

void UiInteraction::pointerUp(Scene& scene, PointerId id, glm::vec2 at) {
    auto it = presses_.find(id);
    if (it == presses_.end())
        return;
    Press p = it->second;
    presses_.erase(it);
    release(id, p);
    Widget* w = p.widget.get();
    if (!w)
        return;
    if (p.row >= 0) {
        auto* d = dynamic_cast<Dropdown*>(w);
        if (!d || d != openDropdown())
            return;
        const std::vector<ScreenRect> rows = dropdownListRows(*d, window_);
        if (p.row < static_cast<int>(rows.size()) &&
            rows[static_cast<size_t>(p.row)].contains(at)) {
            d->choose(p.row);
            closeDropdown();
        }
        return;
    }
    if (hitTest(scene, at).control != w)
        return; // slid off: no click
    if (auto* b = dynamic_cast<Button*>(w)) {
        b->click();
    } else if (auto* t = dynamic_cast<Toggle*>(w)) {
        t->click();
    } else if (auto* d = dynamic_cast<Dropdown*>(w)) {
        if (openDropdown() == d)
            closeDropdown();
        else if (controlUsable(*d) && !d->options.empty())
            open_ = Ref<Dropdown>(d);
    }
}

void UiInteraction::release(PointerId id, Press& p) {
    auto* b = dynamic_cast<Button*>(p.widget.get());
    if (!b)
        return;
    for (auto& [other, q] : presses_)
        if (other != id && q.widget.get() == b)
            return; // another finger still holds it
    b->setHeld(false);
}

void UiInteraction::cancelPointers() {
    std::map<PointerId, Press> all;
    all.swap(presses_);
    for (auto& [id, p] : all)
        release(id, p);
}

bool UiInteraction::pointerOnUi(PointerId id) const {
    return presses_.count(id) != 0;
}

float UiInteraction::sliderValueAt(const Slider& s, glm::vec2 at) const {
    const ScreenRect r = s.screenRect(window_);
    const float knob = r.size().y * 0.5f; // the knob's centre stops half a knob in
    const float from = r.min.x + knob, span = r.size().x - 2.0f * knob;
    const float t = span > 1.0f ? (at.x - from) / span : 0.5f;
    return s.valueAt(t);
}

InputField* UiInteraction::focusedField() {
    InputField* f = focused_.get();
    if (f && !f->usable()) { // hidden or switched off while typing
        focused_.reset();
        return nullptr;
    }
    return f;
}

void UiInteraction::focus(InputField* field) {
    InputField* before = focusedField();
    if (before == field)
        return;
    if (before)
        before->endEdit();
    focused_ = Ref<InputField>(field);
}

bool UiInteraction::typeText(std::string_view utf8) {
    InputField* f = focusedField();
    if (!f)
        return false;
    f->type(f->text + std::string(utf8));
    return true;
}

bool UiInteraction::backspace() {
    InputField* f = focusedField();
    if (!f)
        return false;
    f->type(dropLastCharacter(f->text));
    return true;
}

bool UiInteraction::submit() {
    if (!focusedField())
        return false;
    focus(nullptr);
    return true;
}

Dropdown* UiInteraction::openDropdown() const {
    return open_.get();
}

void UiInteraction::closeDropdown() {
    open_.reset();
}

bool UiInteraction::isPressed(const Widget& w) const {
    for (auto& [id, p] : presses_)
        if (p.row < 0 && p.widget.get() == &w)
            return true;
    return false;
}

int UiInteraction::pressedRow() const {
    for (auto& [id, p] : presses_)
        if (p.row >= 0 && p.widget.get() == open_.get())
            return p.row;
    return -1;
}

void UiInteraction::reset() {
    presses_.clear();
    focused_.reset();
    open_.reset();
}

} // namespace hb
