/*
 * Builds the truck the player has chosen and sets it at the spawn point. The stored choice picks a
 * prefab, the loader makes it in this scene without a parent, and `spawned` then refers to it. If
 * building fails, the reason is logged and `spawned` is left as it was.
 */
#include "platform/kit/core/vehicle_spawner.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void VehicleSpawner::describe(Schema<VehicleSpawner>& s) {
    s.field("vehiclePrefabs", &VehicleSpawner::vehiclePrefabs)
        .field("spawnPoint", &VehicleSpawner::spawnPoint)
        .field("spawned", &VehicleSpawner::spawned);
}

// A stored number outside the list falls back to 0, which is a valid index only when the list has
// entries; awake checks that before calling.
int VehicleSpawner::chosenIndex() const {
    const int id = PrefsStore::Get().ReadInt(kitCatalogue().chosenTruck);
    const int count = static_cast<int>(vehiclePrefabs.size());
    if (id >= 0 && id < count)
        return id;
    logLine("VehicleSpawner: TruckID " + std::to_string(id) + " has no truck (" +
            std::to_string(count) + " trucks); truck 0 is used");
    return 0;
}

void VehicleSpawner::awake() {
    if (vehiclePrefabs.empty()) {
        logLine("VehicleSpawner on " + gameObject().name() + ": no truck prefabs are set");
        return;
    }
    const std::string& prefab = vehiclePrefabs[static_cast<size_t>(chosenIndex())];
    std::string error;
    SceneLoader loader(engine().assetDir);
    GameObject* truck = loader.instantiate(gameObject().scene(), prefab, nullptr, error);
    if (!truck) {
        logLine("VehicleSpawner: the truck '" + prefab + "' cannot be built: " + error);
        return;
    }
    spawned = Ref<GameObject>(truck);
    // Without a spawn point the truck takes this object's own position and rotation.
    const Transform& at = spawnPoint ? spawnPoint->transform() : transform();
    // A truck with a VehicleController is moved through it; the transform is set directly only
    // when there is none.
    if (auto* vehicle = truck->getComponent<VehicleController>())
        vehicle->moveToPose(at.position(), at.rotation());
    else
        truck->transform().setPositionAndRotation(at.position(), at.rotation());
}

} // namespace hb
