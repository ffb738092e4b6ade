/*
 * Keeps a widget on the draw list while it is enabled and computes its rectangles. Layout happens
 * in reference pixels in canvasRect, which screenRect scales to the window and touchRect then
 * enlarges for fingers.
 */
#include "platform/ui/widget.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace hb {

Widget::~Widget() {
    if (list_) // a subclass that skipped onDisable: never leave a dangling entry
        list_->remove(*this);
}

void Widget::onEnable() {
    engine().service<UiSystem>().widgets().add(*this);
}

void Widget::onDisable() {
    if (list_)
        list_->remove(*this);
}

ScreenRect Widget::canvasRect(glm::vec2 canvas) const {
    ScreenRect parent{{0, 0}, canvas};
    // Ancestors without a widget are passed over; the nearest one with a widget resolves its own
    // parents by recursion.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* w = t->gameObject().getComponent<Widget>()) {
            parent = w->canvasRect(canvas);
            break;
        }
    // With the default fields on a 1920x1080 canvas, at is (960, 540) and lo is (860, 510).
    const glm::vec2 at = parent.min + anchor * parent.size() + position;
    const glm::vec2 lo = at - pivot * size;
    return {lo, lo + size};
}

float Widget::canvasScale(glm::vec2 window) {
    if (window.x <= 0 || window.y <= 0)
        return 1.0f;
    // A 2560x1080 window gives min(1.33, 1) = 1, so the canvas becomes 2560 wide.
    return std::min(window.x / kReferenceWidth, window.y / kReferenceHeight);
}

ScreenRect Widget::screenRect(glm::vec2 window) const {
    const float s = canvasScale(window);
    const ScreenRect r = canvasRect(window / s);
    return {r.min * s, r.max * s};
}

ScreenRect Widget::touchRect(glm::vec2 window) const {
    ScreenRect r = screenRect(window);
    const glm::vec2 least(kMinTouchSize * canvasScale(window));
    // At scale 1 a 200x60 widget grows by 15 above and below and not sideways.
    const glm::vec2 grow = glm::max(least - r.size(), glm::vec2(0.0f)) * 0.5f;
    return {r.min - grow, r.max + grow};
}

} // namespace hb
