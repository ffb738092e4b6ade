#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class Label;
class Widget;

// Engine, top-speed and brake upgrades for the truck on show. Levels are stored per truck
// under `engineKey`/`speedKey`/`brakeKey` + TruckID and rise by one per purchase, from 0
// to maxLevel() = the number of `prices` (price n buys the step from level n to n + 1).
// Each kind shows its level as bars (bar k in `filled` while the level is above k) and
// the price of its next step. A purchase at the top level, or one the stored balance
// cannot cover, is refused with the wallet's refusal sound (and its offer window when it
// is the coins that are short).
class UpgradeShop : public Component {
  public:
    std::string truckKey = "TruckID";
    std::string engineKey = "Engine";
    std::string speedKey = "Speed";
    std::string brakeKey = "Brake";
    std::string totalMoneyKey = "Coins";
    std::string currency = " $";
    std::vector<int> prices;
    std::vector<Ref<Widget>> engineBars;
    std::vector<Ref<Widget>> speedBars;
    std::vector<Ref<Widget>> brakeBars;
    Ref<Label> enginePrice;
    Ref<Label> speedPrice;
    Ref<Label> brakePrice;
    glm::vec4 filled{0.2f, 0.72f, 0.34f, 1.0f};
    glm::vec4 empty{0.3f, 0.33f, 0.38f, 1.0f};

    static void describe(Schema<UpgradeShop>& s);

    void start() override;
    // Follows the truck on show when the vehicle selector changes it.
    void update() override;

    void UpgradeEngine();
    void UpgradeSpeed();
    void UpgradeBrake();
    void refresh();

    int maxLevel() const { return static_cast<int>(prices.size()); }
    // The stored level of that kind for the current truck, within 0..maxLevel().
    int level(const std::string& key) const;

  private:
    void upgrade(const std::string& key);
    void show(const std::string& key, const std::vector<Ref<Widget>>& bars, Label* price);

    int shownTruck_ = -1;
};

} // namespace hb
