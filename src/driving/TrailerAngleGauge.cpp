/*
 * Shows the hitch angle as a marker offset, a text and a warning, worked out anew in each
 * lateUpdate(). With no trailer hitched, the gauge and warning are hidden and the stored angle and
 * flag are reset, so angle() and warned() don't go on reporting the last trailer.
 */
#include "driving/TrailerAngleGauge.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
const glm::vec4 kCalm{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kAlarm{0.95f, 0.22f, 0.16f, 1.0f};

// Does nothing for an empty reference or when the state already matches, so it can be called every
// frame.
void show(Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get(); o && o->activeSelf() != shown)
        o->setActive(shown);
}
} // namespace

void TrailerAngleGauge::describe(Schema<TrailerAngleGauge>& s) {
    s.field("vehicle", &TrailerAngleGauge::vehicle)
        .field("gauge", &TrailerAngleGauge::gauge)
        .field("marker", &TrailerAngleGauge::marker)
        .field("barHalfWidth", &TrailerAngleGauge::barHalfWidth)
        .field("angleText", &TrailerAngleGauge::angleText)
        .field("warning", &TrailerAngleGauge::warning)
        .field("warnAngle", &TrailerAngleGauge::warnAngle);
}

void TrailerAngleGauge::lateUpdate() {
    if (!vehicle)
        vehicle = Ref<VehicleController>(VehicleController::current());
    VehicleController* v = vehicle.get();
    const Trailer* t = v ? v->trailer() : nullptr;
    show(gauge, t != nullptr);
    if (!t) {
        angle_ = 0.0f;
        warned_ = false;
        show(warning, false);
        return;
    }
    angle_ = t->hitchAngle();
    warned_ = std::fabs(angle_) >= warnAngle;
    show(warning, warned_);
    if (Widget* m = marker.get()) {
        // At least 1 degree, so a zero limit can't cause a division by zero. With a limit of 90,
        // an angle of 45 puts the marker at -75 on the default bar; past the limit it stays at the
        // end.
        const float limit = std::max(1.0f, t->yawLimit);
        // The marker stands where the trailer's tail is: a trailer turned right of the
        // tractor swings its tail out to the left.
        m->position.x = -std::clamp(angle_ / limit, -1.0f, 1.0f) * barHalfWidth;
        m->color = warned_ ? kAlarm : kCalm;
    }
    if (Label* l = angleText.get()) {
        // Rounded before the side is chosen, so 0.4 degrees reads as zero without a letter.
        const int degrees = static_cast<int>(std::lround(std::fabs(angle_)));
        l->text = degrees == 0 ? "0°" : fmt::format("{}° {}", degrees, angle_ > 0.0f ? "L" : "R");
    }
}

} // namespace hb
