/*
 * Moves the current truck to a spawn point when the handler registered as "deneme" runs. The
 * target is the assigned spawnPoint, else the point set on the scene's VehicleSpawner, else the
 * spawner's own transform.
 */
#include "driving/Teleporter.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kit/core/vehicle_spawner.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void Teleporter::describe(Schema<Teleporter>& s) {
    s.field("spawnPoint", &Teleporter::spawnPoint).field("carController", &Teleporter::carController);
    s.handler("deneme", &Teleporter::deneme);
}

void Teleporter::start() {
    carController = Ref<VehicleController>(VehicleController::current());
}

void Teleporter::deneme() {
    // The truck may have been spawned after this component started.
    if (!carController) carController = Ref<VehicleController>(VehicleController::current());
    if (!carController) return;
    const Transform* at = spawnPoint ? &spawnPoint->transform() : nullptr;
    // Looked up at each call instead of being stored in spawnPoint, so a spawner that appears
    // later or is replaced is still found.
    if (!at)
        if (auto* spawner = gameObject().scene().findObjectOfType<VehicleSpawner>())
            at = spawner->spawnPoint ? &spawner->spawnPoint->transform() : &spawner->transform();
    if (!at) {
        logLine("Teleporter: no spawn point to return to");
        return;
    }
    carController->moveToPose(at->position(), at->rotation());
}

} // namespace hb
