/*
 * Prepares the current truck's fuel once after the scene starts and mirrors its tank in a gauge
 * every frame. start() launches fillTank(), which raises filled_ when the truck is set up; until
 * then, or if no truck is found, update() draws an empty gauge.
 */
#include "economy/RoadFuel.hpp"

#include <algorithm>
#include <cmath>

#include "economy/fueloyun.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void RoadFuel::describe(Schema<RoadFuel>& s) {
    s.field("startFuel", &RoadFuel::startFuel)
        .field("consumption", &RoadFuel::consumption)
        .field("benzinmenu", &RoadFuel::benzinmenu)
        .field("pump", &RoadFuel::pump)
        .field("gaugeBar", &RoadFuel::gaugeBar)
        .field("gaugeWidth", &RoadFuel::gaugeWidth)
        .field("gaugeText", &RoadFuel::gaugeText);
}

void RoadFuel::start() {
    startRoutine(fillTank());
}

// The spawner places the truck as the scene starts; it is there after the first frame.
Routine RoadFuel::fillTank() {
    co_await endOfFrame();
    VehicleController* truck = VehicleController::current();
    if (!truck)
        co_return;
    truck->useFuel = true;
    truck->fuel = std::clamp(startFuel, 0.0f, truck->fuelCapacity);
    truck->fuelConsumption = consumption;
    truck->benzinmenu = benzinmenu;
    // Assigned directly, so the pump can sell without a collider having entered a trigger zone.
    if (fueloyun* p = pump.get())
        p->targetVehicle = truck;
    filled_ = true;
}

void RoadFuel::update() {
    const VehicleController* truck = filled_ ? VehicleController::current() : nullptr;
    // The capacity test avoids a division by zero. With 30 in a tank of 120 the share is 0.25: a
    // 300 wide bar shrinks to 75, stays green and the text reads 25%.
    const float share =
        truck && truck->fuelCapacity > 0.0f ? std::clamp(truck->fuel / truck->fuelCapacity, 0.0f, 1.0f) : 0.0f;
    if (Widget* bar = gaugeBar.get()) {
        bar->size.x = gaugeWidth * share;
        bar->color = share < 0.2f ? glm::vec4(0.9f, 0.25f, 0.2f, 1) : glm::vec4(0.25f, 0.75f, 0.35f, 1);
    }
    if (Label* text = gaugeText.get())
        text->text = "FUEL " + std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%";
}

} // namespace hb
