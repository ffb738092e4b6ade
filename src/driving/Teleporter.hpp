#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class VehicleController;

// Puts the player's truck back at a spawn point, at rest (the "stuck" button).
class Teleporter : public Component {
  public:
    Ref<GameObject> spawnPoint; // empty: where the shown level's truck was spawned
    Ref<VehicleController> carController;

    static void describe(Schema<Teleporter>& s);
    void start() override;
    void deneme();
};

} // namespace hb
