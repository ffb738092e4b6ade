/*
 * Writes `share` into the current vehicle's governor each fixed step, and restores 1 when that
 * vehicle changes or this component is disabled.
 */
#include "platform/vehicle/speed_governor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void SpeedGovernor::describe(Schema<SpeedGovernor>& s) {
    s.field("share", &SpeedGovernor::share);
}

void SpeedGovernor::fixedUpdate() {
    VehicleController* v = VehicleController::current();
    if (v != governed_.get())
        release();
    if (!v)
        return;
    governed_ = Ref<VehicleController>(v);
    // A share of 0.01 becomes 0.05; NaN or infinity means no restriction.
    v->governor = std::isfinite(share) ? std::clamp(share, 0.05f, 1.0f) : 1.0f;
}

void SpeedGovernor::onDisable() {
    release();
}

void SpeedGovernor::release() {
    if (VehicleController* v = governed_.get())
        v->governor = 1.0f;
    governed_.reset();
}

} // namespace hb
