#pragma once
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

// Puts the player's chosen truck ("TruckID", an index into `vehiclePrefabs`) into the
// level at the spawn point, when its object wakes: a level root shown by the level set-up
// spawns its own truck at its own place. A TruckID without a prefab falls back to truck 0,
// so a damaged choice still gives a drivable level.
class VehicleSpawner : public Component {
  public:
    std::vector<std::string> vehiclePrefabs;
    Ref<GameObject> spawnPoint; // empty: this object
    Ref<GameObject> spawned;    // the truck put in, once there is one

    static void describe(Schema<VehicleSpawner>& s);
    void awake() override;

  private:
    int chosenIndex() const;
};

} // namespace hb
