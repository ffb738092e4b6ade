#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

class VehicleController;

// Applies the engine, top-speed and brake upgrades bought for the current truck, once, when
// a driving scene starts: entry "Engine"/"Speed"/"Brake" + TruckID of the tables below (one
// entry per level, level 0 being the truck's own tuning). Menu and garage scenes are left
// alone. A stored level outside its table (an old or damaged save) is logged and the
// nearest entry is used.
class UpgradeLoader : public Component {
  public:
    std::vector<float> enginePower;
    std::vector<float> maxSpeed;
    std::vector<float> brakeUpgrade;
    Ref<VehicleController> truck;

    static void describe(Schema<UpgradeLoader>& s);
    void start() override;
};

} // namespace hb
