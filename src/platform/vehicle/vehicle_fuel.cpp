// The tank and the engine's on and off.
#include <algorithm>

#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void VehicleController::burnFuel(float dt) {
    if (!useFuel)
        return;
    fuel -= engineRpm / 10000.0f * fuelConsumption * dt;
    // A sale may overfill the tank; what does not fit is lost here.
    fuel = std::clamp(fuel, 0.0f, std::max(fuelCapacity, 0.0f));
    if (fuel <= 0.0f) {
        if (GameObject* menu = benzinmenu.get())
            menu->setActive(true);
        engineOff();
    }
}

void VehicleController::startEngine() {
    if (engineRunning || starting_)
        return;
    starting_ = true;
    startRoutine(startLater());
}

Routine VehicleController::startLater() {
    co_await wait(1.0);
    starting_ = false;
    engineRunning = true;
    fuelInput = 1.0f;
}

void VehicleController::engineOff() {
    fuelInput = 0.0f;
    engineRunning = false;
    engineRpm = 0.0f;
}

} // namespace hb
