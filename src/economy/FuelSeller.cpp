/*
 * Tracks the colliders in a trigger zone and sells fuel to the one vehicle being served. Enter and
 * exit events sort colliders into targetInside_ and othersInside_, and the zone hooks fire when
 * the two lists together stop being empty or become empty. sell() needs only targetVehicle, which
 * the zone sets but other code may also assign directly.
 */
#include "economy/FuelSeller.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
bool holds(const std::vector<Ref<Collider>>& list, const Collider& c) {
    return std::any_of(list.begin(), list.end(), [&c](const Ref<Collider>& r) { return r.get() == &c; });
}
void drop(std::vector<Ref<Collider>>& list, const Collider& c) {
    std::erase_if(list, [&c](const Ref<Collider>& r) { return r.get() == &c; });
}
} // namespace

void FuelSeller::awake() {
    totalMoney = PrefsStore::Get().ReadInt(totalMoneyKey);
}

// Removes references that have gone null, which would otherwise keep the zone looking occupied.
void FuelSeller::prune(std::vector<Ref<Collider>>& list) {
    std::erase_if(list, [](const Ref<Collider>& r) { return !r; });
}

void FuelSeller::onTriggerEnter(Collider& other) {
    prune(targetInside_);
    prune(othersInside_);
    // Taken after pruning and before the new collider is added, so it tells whether this is the
    // first body in.
    const bool wasEmpty = targetInside_.empty() && othersInside_.empty();
    VehicleController* vehicle = other.gameObject().getComponentInParent<VehicleController>();
    if (!targetVehicle && vehicle && targetInside_.empty())
        targetVehicle = vehicle;
    if (vehicle && vehicle == targetVehicle.get()) {
        if (!holds(targetInside_, other))
            targetInside_.emplace_back(&other);
    } else if (!holds(othersInside_, other)) {
        othersInside_.emplace_back(&other);
    }
    if (wasEmpty)
        zoneEntered();
}

void FuelSeller::onTriggerExit(Collider& other) {
    // Asked before the collider is dropped. A target assigned from outside, with no colliders
    // listed, is thus not reset when some other body leaves.
    const bool wasTarget = holds(targetInside_, other);
    drop(targetInside_, other);
    drop(othersInside_, other);
    prune(targetInside_);
    prune(othersInside_);
    if (wasTarget && targetInside_.empty())
        targetVehicle.reset();
    if (targetInside_.empty() && othersInside_.empty())
        zoneEmptied();
}

void FuelSeller::sell(int price, float fuel) {
    VehicleController* vehicle = targetVehicle.get();
    if (!vehicle)
        return; // nobody at the pump: no coins taken
    PrefsStore& prefs = PrefsStore::Get();
    const int balance = prefs.ReadInt(totalMoneyKey);
    // An equal balance is enough: 100 coins buy the 100-coin package and leave 0.
    if (balance < price)
        return;
    prefs.WriteInt(totalMoneyKey, balance - price);
    vehicle->fuel += fuel;
    if (AudioSource* sound = cash.get())
        sound->play();
    vehicle->startEngine();
}

} // namespace hb
