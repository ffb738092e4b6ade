/*
 * Each late update shows or hides the arrow, then eases its rotation towards the yaw that
 * bearingToTarget() works out from world positions.
 */
#include "platform/kit/route/direction_indicator.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

namespace hb {

void DirectionIndicator::describe(Schema<DirectionIndicator>& s) {
    s.field("target", &DirectionIndicator::target)
        .field("active", &DirectionIndicator::active)
        .field("arrow", &DirectionIndicator::arrow)
        .field("turnRate", &DirectionIndicator::turnRate);
}

float DirectionIndicator::bearingToTarget() const {
    GameObject* t = target.get();
    GameObject* a = arrow.get();
    if (!t)
        return 0.0f;
    const glm::vec3 from = a ? a->transform().position() : transform().position();
    const glm::vec3 d = t->transform().position() - from;
    if (std::abs(d.x) < 1e-4f && std::abs(d.z) < 1e-4f)
        return 0.0f;
    // Measured from +Z towards +X: d = (1, 0, 0) gives 90, d = (0, 0, 1) gives 0.
    return glm::degrees(std::atan2(d.x, d.z));
}

void DirectionIndicator::lateUpdate() {
    GameObject* a = arrow.get();
    if (!a)
        return;
    const bool show = active && target.get() != nullptr;
    if (a->activeSelf() != show)
        a->setActive(show);
    if (!show) {
        turnedOnce_ = false;
        return;
    }
    // Yaw only: the arrow stays level however the truck pitches and rolls.
    const glm::quat want = glm::angleAxis(glm::radians(bearingToTarget()), glm::vec3(0, 1, 0));
    // The first frame after showing snaps to the target with f = 1. Later steps depend on elapsed
    // time, not frame count: rate 8 and 0.1 s cover 1 - e^-0.8, about 0.55 of the angle left.
    const float f = turnedOnce_ ? 1.0f - std::exp(-turnRate * engine().deltaTime()) : 1.0f;
    a->transform().setRotation(glm::slerp(a->transform().rotation(), want, f));
    turnedOnce_ = true;
}

} // namespace hb
