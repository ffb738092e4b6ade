/*
 * Turns pointer presses, moves and releases, and typed text, into calls on the controls of a
 * scene. pointerDown finds the target with hitTest and records it in presses_ under the pointer's
 * id; pointerMove and pointerUp then look that record up, so a drag stays with its control. An
 * open drop-down's rows are checked before the widgets. Besides presses_, the methods share
 * focused_, the field that typing goes to, and open_, the drop-down whose list shows.
 */
#include "platform/ui/ui_interaction.hpp"

#include <algorithm>

#include "platform/engine/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/ui_widget_list.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

std::vector<ScreenRect> dropdownListRows(const Dropdown& d, glm::vec2 window) {
    const ScreenRect r = d.screenRect(window);
    const float rowHeight =
        std::max(r.size().y, Widget::kMinTouchSize * Widget::canvasScale(window));
    const float total = rowHeight * static_cast<float>(d.options.size());
    float top = r.max.y;
    // Opens upward only when the list would run past the bottom and fits above: in a window 600
    // high, a box from 500 to 540 with four rows of 40 puts top at 340.
    if (top + total > window.y && r.min.y - total >= 0.0f)
        top = r.min.y - total;
    // max comes last, so a list taller than the window starts at 0 and runs off the bottom rather
    // than the top.
    top = std::max(0.0f, std::min(top, window.y - total));
    std::vector<ScreenRect> rows;
    for (size_t i = 0; i < d.options.size(); ++i) {
        const float y = top + rowHeight * static_cast<float>(i);
        rows.push_back({{r.min.x, y}, {r.max.x, y + rowHeight}});
    }
    return rows;
}

// Two passes, both from the top widget down. The first finds the uppermost widget that catches the
// pointer at this spot, and its owner, if it has one, wins outright. Otherwise the second tries
// touch areas, but only of widgets drawn above the one found.
UiInteraction::Hit UiInteraction::hitTest(Scene& scene, glm::vec2 at) const {
    if (!widgets_)
        return {};
    UiWork& work = widgets_->work();
    ++work.hitTests;
    const std::vector<WidgetList::Entry>& order = widgets_->inOrder(scene);
    size_t blocker = 0; // widgets from here up may still take the press by touch size
    for (size_t i = order.size(); i-- > 0;) {
        const WidgetList::Entry& e = order[i];
        ++work.widgetsChecked;
        if (!e.catchesPointer || !e.widget->screenRect(window_).contains(at))
            continue;
        if (e.owner)
            return {e.owner, true};
        blocker = i + 1;
        break;
    }
    for (size_t i = order.size(); i-- > blocker;) {
        ++work.widgetsChecked;
        if (order[i].control && order[i].widget->touchRect(window_).contains(at))
            return {order[i].control, true};
    }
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
                presses_[id] = {Ref<Control>(d), static_cast<int>(i)};
                return true;
            }
    }
    const Hit hit = hitTest(scene, at);
    // A press beside the open list only closes it, like a tap on a backdrop; one on the
    // drop-down itself closes it when it is released there.
    if (Dropdown* d = openDropdown(); d && hit.control != d) {
        closeDropdown();
        focus(nullptr);
        // An empty record keeps pointerOnUi true until this pointer lifts or is cancelled, and
        // pointerUp stops at the null control.
        presses_[id] = {};
        return true;
    }
    if (InputField* f = focusedField(); f && hit.control != f)
        focus(nullptr);
    if (!hit.onUi)
        return false;
    // Recorded before the call below, so isPressed already holds inside pointerPressed. The
    // control is null when a widget without one blocks the press.
    presses_[id] = {Ref<Control>(hit.control), -1};
    if (hit.control)
        hit.control->pointerPressed(*this, at);
    return true;
}

void UiInteraction::pointerMove(Scene&, PointerId id, glm::vec2 at) {
    auto it = presses_.find(id);
    if (it == presses_.end() || it->second.row >= 0)
        return;
    if (Control* c = it->second.control.get())
        c->pointerDragged(*this, at);
}

void UiInteraction::pointerUp(Scene& scene, PointerId id, glm::vec2 at) {
    auto it = presses_.find(id);
    if (it == presses_.end())
        return;
    Press p = it->second;
    presses_.erase(it);
    release(id, p);
    Control* c = p.control.get();
    if (!c)
        return;
    if (p.row >= 0) {
        Dropdown* d = openDropdown();
        if (!d || c != d)
            return;
        const std::vector<ScreenRect> rows = dropdownListRows(*d, window_);
        // The rows are worked out afresh, and the bound check covers options that shrank since the
        // press. A release off the pressed row leaves the list open.
        if (p.row < static_cast<int>(rows.size()) &&
            rows[static_cast<size_t>(p.row)].contains(at)) {
            d->choose(p.row);
            closeDropdown();
        }
        return;
    }
    if (hitTest(scene, at).control != c)
        return; // slid off: no click
    c->pointerClicked(*this);
}

// Holds pointerReleased back while another pointer in presses_ still presses the same control. Row
// presses are left out, since they never sent pointerPressed.
void UiInteraction::release(PointerId id, Press& p) {
    Control* c = p.control.get();
    if (!c || p.row >= 0)
        return;
    for (auto& [other, q] : presses_)
        if (other != id && q.row < 0 && q.control.get() == c)
            return; // another finger still holds it
    c->pointerReleased(*this);
}

void UiInteraction::cancelPointers() {
    std::map<PointerId, Press> all;
    // Moved out first, so a handler that changes presses_ cannot disturb the loop. No click
    // follows.
    all.swap(presses_);
    for (auto& [id, p] : all)
        release(id, p);
}

bool UiInteraction::pointerOnUi(PointerId id) const {
    return presses_.count(id) != 0;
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
    // Returning here keeps a second tap on the same field from ending the edit.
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

void UiInteraction::openList(Dropdown& d) {
    open_ = Ref<Dropdown>(&d);
}

void UiInteraction::closeDropdown() {
    open_.reset();
}

bool UiInteraction::isPressed(const Widget& w) const {
    for (auto& [id, p] : presses_)
        if (p.row < 0 && p.control.get() == &w)
            return true;
    return false;
}

int UiInteraction::pressedRow() const {
    for (auto& [id, p] : presses_)
        if (p.row >= 0 && p.control.get() == open_.get())
            return p.row;
    return -1;
}

// Forgets everything without calling pointerReleased or endEdit, unlike cancelPointers and focus.
void UiInteraction::reset() {
    presses_.clear();
    focused_.reset();
    open_.reset();
}

} // namespace hb
