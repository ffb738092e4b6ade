#pragma once
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// The garage's truck list. Next and Previous step through `truckPrefabs` without passing
// either end; every step stores the index under `selectedKey` ("TruckID") at once, owned or
// not, and the model on show at `showroom` is replaced by that truck's prefab. Truck n is
// owned when `ownedKey` + n reads 3; BuyTruck sells the truck on show for `prices`[n],
// paid through the scene's wallet from the stored balance.
class VehicleSelector : public Component {
  public:
    std::vector<std::string> truckPrefabs;
    std::vector<int> prices;
    std::vector<std::string> truckNames;
    Ref<GameObject> showroom; // empty: this object
    std::string selectedKey = "TruckID";
    std::string ownedKey = "Truck";
    std::string totalMoneyKey = "Coins";
    std::string currency = " $";
    Ref<Label> nameLabel;
    Ref<Label> priceLabel;    // the price while not owned, "OWNED" once it is
    Ref<GameObject> lockIcon; // shown while the truck on show is not owned
    Ref<GameObject> buyButton;
    Ref<GameObject> selectButton; // shown once owned
    Ref<GameObject> previousButton;
    Ref<GameObject> nextButton;
    Ref<GameObject> model; // the truck on show

    static void describe(Schema<VehicleSelector>& s);

    void awake() override;

    void Next();
    void Previous();
    void BuyTruck();
    // Redraws the labels, lock and buttons for the truck on show.
    void refresh();

    int current() const { return current_; }
    int truckCount() const { return static_cast<int>(truckPrefabs.size()); }
    bool owns(int truck) const;
    int priceOf(int truck) const;

  private:
    void step(int to);
    void showModel();

    int current_ = 0;
};

} // namespace hb
