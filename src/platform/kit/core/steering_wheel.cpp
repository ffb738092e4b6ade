#include "platform/kit/core/steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"

namespace hb {

namespace {
constexpr float kDegrees = 57.29577951308232f;

// Difference of two angles, folded into -180..180 so that crossing the wheel's
// left side (where atan2 jumps) does not spin it a whole turn.
float wrapDelta(float d) {
    while (d > 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return d;
}

glm::vec2 toCanvasTopLeft(glm::vec2 windowPos, glm::vec2 windowSize) {
    return {windowPos.x, windowSize.y - windowPos.y};
}
} // namespace

void SteeringWheel::describe(Schema<SteeringWheel>& s) {
    // Image's own description is for Image alone; its fields are listed again here.
    Widget::describe(s);
    s.field("sprite", &Image::sprite).field("cornerRadius", &Image::cornerRadius);
    s.field("maxAngle", &SteeringWheel::maxAngle).field("returnSpeed", &SteeringWheel::returnSpeed);
}

float SteeringWheel::value() const {
    if (maxAngle <= 0.0f)
        return 0.0f;
    return std::clamp(angle_ / maxAngle, -1.0f, 1.0f);
}

float SteeringWheel::pointerAngle(glm::vec2 windowPos, glm::vec2 windowSize) const {
    const ScreenRect r = screenRect(windowSize);
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    const glm::vec2 p = toCanvasTopLeft(windowPos, windowSize) - centre;
    // Window y grows downward here, so a clockwise sweep increases the angle.
    return std::atan2(p.y, p.x) * kDegrees;
}

bool SteeringWheel::pointerDown(int fingerId, glm::vec2 windowPos, glm::vec2 windowSize) {
    if (dragging() || !isActiveAndEnabled())
        return false;
    const ScreenRect r = screenRect(windowSize);
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    const float radius = std::min(r.size().x, r.size().y) * 0.5f;
    const glm::vec2 p = toCanvasTopLeft(windowPos, windowSize);
    if (glm::vec2 d = p - centre; d.x * d.x + d.y * d.y > radius * radius)
        return false;
    fingerId_ = fingerId;
    lastPointerAngle_ = pointerAngle(windowPos, windowSize);
    return true;
}

void SteeringWheel::pointerMove(int fingerId, glm::vec2 windowPos, glm::vec2 windowSize) {
    if (fingerId != fingerId_)
        return;
    const float a = pointerAngle(windowPos, windowSize);
    // A negative limit from scene data would give clamp bounds in the wrong order.
    const float limit = std::max(maxAngle, 0.0f);
    angle_ = std::clamp(angle_ + wrapDelta(a - lastPointerAngle_), -limit, limit);
    lastPointerAngle_ = a;
}

void SteeringWheel::pointerUp(int fingerId) {
    if (fingerId == fingerId_)
        fingerId_ = -1;
}

void SteeringWheel::holdAt(float v) {
    holding_ = true;
    if (!dragging())
        angle_ = std::clamp(v, -1.0f, 1.0f) * maxAngle;
}

void SteeringWheel::followTouches() {
    Input& in = input();
    const glm::vec2 window(in.screenSize());
    bool seen = false;
    for (const Touch& t : in.touches()) {
        if (!dragging() && t.phase == TouchPhase::Began)
            pointerDown(t.fingerId, t.position, window);
        if (t.fingerId != fingerId_)
            continue;
        seen = true;
        if (t.phase == TouchPhase::Ended)
            pointerUp(t.fingerId);
        else
            pointerMove(t.fingerId, t.position, window);
    }
    if (dragging() && !seen)
        fingerId_ = -1; // the touch vanished (focus lost)
}

void SteeringWheel::update() {
    followTouches();
    if (!dragging() && !holding_) {
        const float step = returnSpeed * engine().deltaTime();
        angle_ = angle_ > 0.0f ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
    }
    // The image turns with the object's Z rotation, counterclockwise for positive angles.
    transform().setLocalEulerAngles({0.0f, 0.0f, -angle_});
}

void SteeringWheel::onDisable() {
    Image::onDisable();
    fingerId_ = -1;
    holding_ = false;
}

} // namespace hb
