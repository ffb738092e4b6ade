/*
 * Eases a button-driven axis value toward its target and rescales a stick so that it starts from 0
 * at the edge of its dead zone.
 */
#include "platform/input/axis.hpp"

#include <algorithm>
#include <cmath>

namespace hb {
namespace {

float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep)
        return to;
    return from + (to > from ? maxStep : -maxStep);
}

} // namespace

float stepButtonAxis(float value, float raw, float dt, const AxisDef& def) {
    dt = std::max(dt, 0.0f);
    if (raw == 0.0f)
        return moveTowards(value, 0.0f, def.gravity * dt);
    // Reversing from -0.6 toward +1 starts at 0, so the old direction ends at once.
    if (def.snap && value * raw < 0.0f)
        value = 0.0f;
    return moveTowards(value, raw, def.sensitivity * dt);
}

float applyDeadZone(float stick, float deadZone) {
    float magnitude = std::fabs(stick);
    // A dead zone of 1 would make the divisor below 0. With 0.19, a stick at 0.595 gives 0.405 /
    // 0.81 = 0.5.
    if (magnitude <= deadZone || deadZone >= 1.0f)
        return 0.0f;
    // Full deflection must read exactly 1, whatever the rounding of the rescale.
    float scaled =
        magnitude >= 1.0f ? 1.0f : std::min((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
    return stick < 0.0f ? -scaled : scaled;
}

} // namespace hb
