#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;
class Widget;
class fueloyun;

// A road yard's fuel: once the truck has been spawned it starts with `startFuel` in the
// tank, burns at `consumption`, shows the out-of-fuel menu when dry and is the vehicle that
// menu's pump serves. Every frame the gauge shows the tank.
class RoadFuel : public Component {
  public:
    float startFuel = 40.0f;
    float consumption = 1.0f;
    Ref<GameObject> benzinmenu;
    Ref<fueloyun> pump;
    Ref<Widget> gaugeBar; // its width follows the tank, up to gaugeWidth
    float gaugeWidth = 300.0f;
    Ref<Label> gaugeText;
    static void describe(Schema<RoadFuel>& s);

    void start() override;
    void update() override;

  private:
    Routine fillTank();
    bool filled_ = false;
};

} // namespace hb
