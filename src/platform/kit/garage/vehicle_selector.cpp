/*
 * Steps through the truck list, with the model, labels and buttons all following one index. Waking
 * takes that index from the store and brings it into range; each step then stores the new one,
 * rebuilds the model and redraws the screen. Buying leaves the index alone: it charges through
 * GarageWallet, marks the truck owned and redraws. With an empty truck list every one of these
 * paths stops early, because the model code indexes the list without a check of its own.
 */
#include "platform/kit/garage/vehicle_selector.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/kit/garage/garage_wallet.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void VehicleSelector::describe(Schema<VehicleSelector>& s) {
    s.field("truckPrefabs", &VehicleSelector::truckPrefabs)
        .field("prices", &VehicleSelector::prices)
        .field("truckNames", &VehicleSelector::truckNames)
        .field("showroom", &VehicleSelector::showroom)
        .field("selectedKey", &VehicleSelector::selectedKey)
        .field("ownedKey", &VehicleSelector::ownedKey)
        .field("totalMoneyKey", &VehicleSelector::totalMoneyKey)
        .field("currency", &VehicleSelector::currency)
        .field("nameLabel", &VehicleSelector::nameLabel)
        .field("priceLabel", &VehicleSelector::priceLabel)
        .field("lockIcon", &VehicleSelector::lockIcon)
        .field("buyButton", &VehicleSelector::buyButton)
        .field("selectButton", &VehicleSelector::selectButton)
        .field("previousButton", &VehicleSelector::previousButton)
        .field("nextButton", &VehicleSelector::nextButton)
        .field("model", &VehicleSelector::model);
    s.handler("Next", &VehicleSelector::Next)
        .handler("Previous", &VehicleSelector::Previous)
        .handler("BuyTruck", &VehicleSelector::BuyTruck)
        .handler("refresh", &VehicleSelector::refresh);
}

bool VehicleSelector::owns(int truck) const {
    return PrefsStore::Get().ReadInt(wordTruckKey(ownedKey, truck)) == 3;
}

int VehicleSelector::priceOf(int truck) const {
    // A truck beyond the end of the price list costs 0, which the wallet accepts as a price.
    if (truck < 0 || truck >= static_cast<int>(prices.size())) return 0;
    return prices[static_cast<size_t>(truck)];
}

void VehicleSelector::awake() {
    if (truckPrefabs.empty()) {
        logLine("VehicleSelector on " + gameObject().name() + ": no truck prefabs are set");
        return;
    }
    const int stored = PrefsStore::Get().ReadInt(selectedKey);
    // The return above ensures at least one truck, so the upper bound is not below 0. With 4
    // trucks a stored 6 becomes 3.
    current_ = std::clamp(stored, 0, truckCount() - 1);
    if (current_ != stored) {
        // An old save may name a truck this list no longer has: the nearest one is shown
        // and stored, so that the levels spawn the same truck as the garage shows.
        logLine("VehicleSelector: " + selectedKey + " " + std::to_string(stored) + " has no truck (" +
                std::to_string(truckCount()) + " trucks); truck " + std::to_string(current_) + " is used");
        PrefsStore::Get().WriteInt(selectedKey, current_);
    }
    showModel();
    refresh();
}

void VehicleSelector::Next() {
    // With 4 trucks and the last one on show, 4 < 4 fails, so nothing is stored or rebuilt.
    if (current_ + 1 < truckCount()) step(current_ + 1);
}

void VehicleSelector::Previous() {
    if (current_ > 0) step(current_ - 1);
}

// Callers pass an index already in range. It is set first because both the model and the redraw
// read `current_`.
void VehicleSelector::step(int to) {
    current_ = to;
    PrefsStore::Get().WriteInt(selectedKey, current_);
    showModel();
    refresh();
}

void VehicleSelector::BuyTruck() {
    // An owned truck is turned away before the wallet is involved, so a repeated press does not
    // charge twice.
    if (truckPrefabs.empty() || owns(current_)) return;
    GarageWallet wallet(gameObject().scene(), totalMoneyKey);
    if (!wallet.wallet()) logLine("VehicleSelector: no wallet in this scene");
    if (wallet.pay(priceOf(current_))) PrefsStore::Get().WriteInt(wordTruckKey(ownedKey, current_), 3);
    refresh();
}

void VehicleSelector::showModel() {
    // The old model goes before the new one is built, and its reference is cleared at once. If the
    // build fails, the showroom stays empty and `model` does not point to the destroyed truck.
    if (model) model->destroy();
    model = Ref<GameObject>();
    const std::string& prefab = truckPrefabs[static_cast<size_t>(current_)];
    std::string error;
    SceneLoader loader(engine().assetDir);
    GameObject* truck = loader.instantiate(gameObject().scene(), prefab, nullptr, error);
    if (!truck) {
        logLine("VehicleSelector: the truck '" + prefab + "' cannot be built: " + error);
        return;
    }
    model = Ref<GameObject>(truck);
    const Transform& at = showroom ? showroom->transform() : transform();
    // A vehicle controller, where the prefab has one, places its own truck; the transform is set
    // directly only without one.
    if (auto* vehicle = truck->getComponent<VehicleController>())
        vehicle->moveToPose(at.position(), at.rotation());
    else
        truck->transform().setPositionAndRotation(at.position(), at.rotation());
}

void VehicleSelector::refresh() {
    if (truckPrefabs.empty()) return;
    const bool owned = owns(current_);
    // The name list may be shorter than the truck list: index 4 without a name is shown as "TRUCK
    // 5".
    if (nameLabel)
        nameLabel->text = current_ < static_cast<int>(truckNames.size())
                              ? truckNames[static_cast<size_t>(current_)]
                              : "TRUCK " + std::to_string(current_ + 1);
    if (priceLabel) priceLabel->text = owned ? "OWNED" : std::to_string(priceOf(current_)) + currency;
    if (lockIcon) lockIcon->setActive(!owned);
    if (buyButton) buyButton->setActive(!owned);
    if (selectButton) selectButton->setActive(owned);
    // The buttons hide at the ends that Previous and Next refuse to pass. With a single truck both
    // are hidden.
    if (previousButton) previousButton->setActive(current_ > 0);
    if (nextButton) nextButton->setActive(current_ + 1 < truckCount());
}

} // namespace hb
