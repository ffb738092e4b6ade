#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class VehicleController;

// While its object is shown, holds the player's vehicle to `share` of its engine power and
// top speed; hidden or gone, the vehicle has all of both again. A place where a truck has
// to go at walking pace carries one, so the same truck keeps its full pace elsewhere.
class SpeedGovernor : public Component {
  public:
    float share = 0.5f;

    static void describe(Schema<SpeedGovernor>& s);
    // Every step, so that a truck spawned or swapped after this object woke is held too.
    void fixedUpdate() override;
    void onDisable() override;

  private:
    void release();
    Ref<VehicleController> governed_;
};

} // namespace hb
