#pragma once
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

class Collider;

// What both fuel sellers share: three packages for coins, poured into the vehicle being
// served. A vehicle is served from the entry of its first collider until the last of
// them has left; with none served a sale takes nothing.
class FuelSeller : public Component {
  public:
    Ref<VehicleController> targetVehicle;
    float refillSpeed = 1.0f;
    Ref<GameObject> fuelmenu;
    Ref<AudioSource> cash;
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";

    template <class C> static void describeSeller(Schema<C>& s) {
        s.field("targetVehicle", &FuelSeller::targetVehicle)
            .field("refillSpeed", &FuelSeller::refillSpeed)
            .field("fuelmenu", &FuelSeller::fuelmenu)
            .field("cash", &FuelSeller::cash)
            .field("totalMoney", &FuelSeller::totalMoney)
            .field("totalMoneyKey", &FuelSeller::totalMoneyKey);
        s.handler("bir", &FuelSeller::bir).handler("iki", &FuelSeller::iki).handler("uc", &FuelSeller::uc);
    }

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void bir() { sell(100, 20.0f); }
    void iki() { sell(200, middlePackage()); }
    void uc() { sell(400, 100.0f); }

  protected:
    virtual float middlePackage() const = 0;
    // A body came in while none was inside, or the last one left.
    virtual void zoneEntered() {}
    virtual void zoneEmptied() {}

  private:
    void sell(int price, float fuel);
    // Colliders of the served vehicle still inside; others inside the zone.
    std::vector<Ref<Collider>> targetInside_;
    std::vector<Ref<Collider>> othersInside_;
    static void prune(std::vector<Ref<Collider>>& list);
};

} // namespace hb
