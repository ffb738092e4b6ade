/*
 * Sells upgrade steps and keeps the bars and price labels in line with the stored levels. The
 * three button handlers differ only in the key they hand to the shared purchase code, which
 * charges for the next step, stores the raised level and redraws. Redrawing also records which
 * truck was drawn, and the per-frame update compares that with the stored choice to notice a
 * switch.
 */
#include "platform/kit/garage/upgrade_shop.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/kit/garage/garage_wallet.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void UpgradeShop::describe(Schema<UpgradeShop>& s) {
    s.field("truckKey", &UpgradeShop::truckKey)
        .field("engineKey", &UpgradeShop::engineKey)
        .field("speedKey", &UpgradeShop::speedKey)
        .field("brakeKey", &UpgradeShop::brakeKey)
        .field("totalMoneyKey", &UpgradeShop::totalMoneyKey)
        .field("currency", &UpgradeShop::currency)
        .field("prices", &UpgradeShop::prices)
        .field("engineBars", &UpgradeShop::engineBars)
        .field("speedBars", &UpgradeShop::speedBars)
        .field("brakeBars", &UpgradeShop::brakeBars)
        .field("enginePrice", &UpgradeShop::enginePrice)
        .field("speedPrice", &UpgradeShop::speedPrice)
        .field("brakePrice", &UpgradeShop::brakePrice)
        .field("filled", &UpgradeShop::filled)
        .field("empty", &UpgradeShop::empty);
    s.handler("UpgradeEngine", &UpgradeShop::UpgradeEngine)
        .handler("UpgradeSpeed", &UpgradeShop::UpgradeSpeed)
        .handler("UpgradeBrake", &UpgradeShop::UpgradeBrake)
        .handler("refresh", &UpgradeShop::refresh);
}

void UpgradeShop::start() {
    refresh();
}

void UpgradeShop::update() {
    // The stored index is read every frame, but the redraw runs only when it differs from the
    // truck last drawn.
    if (PrefsStore::Get().ReadInt(truckKey) != shownTruck_) refresh();
}

int UpgradeShop::level(const std::string& key) const {
    const std::string k = wordTruckKey(key, PrefsStore::Get().ReadInt(truckKey));
    const int stored = PrefsStore::Get().ReadInt(k);
    // With 4 prices a stored 7 counts as 4 and a stored -1 as 0. The stored value is not corrected
    // here.
    return std::clamp(stored, 0, maxLevel());
}

void UpgradeShop::UpgradeEngine() {
    upgrade(engineKey);
}
void UpgradeShop::UpgradeSpeed() {
    upgrade(speedKey);
}
void UpgradeShop::UpgradeBrake() {
    upgrade(brakeKey);
}

void UpgradeShop::upgrade(const std::string& key) {
    GarageWallet wallet(gameObject().scene(), totalMoneyKey);
    if (!wallet.wallet()) logLine("UpgradeShop: no wallet in this scene");
    const int now = level(key);
    // This return must come before the price lookup: with 3 prices, level 3 has no entry in the
    // list.
    if (now >= maxLevel()) {
        wallet.refuse();
        return;
    }
    // The level is also the index of the next price: at level 1, prices[1] buys level 2. The level
    // is written only once that is paid.
    if (wallet.pay(prices[static_cast<size_t>(now)]))
        PrefsStore::Get().WriteInt(wordTruckKey(key, PrefsStore::Get().ReadInt(truckKey)), now + 1);
    refresh();
}

void UpgradeShop::show(const std::string& key, const std::vector<Ref<Widget>>& bars, Label* price) {
    const int now = level(key);
    // At level 2 of 4, bars 0 and 1 are filled and bars 2 and 3 are empty.
    for (size_t k = 0; k < bars.size(); ++k)
        if (bars[k]) bars[k]->color = static_cast<int>(k) < now ? filled : empty;
    // The level is tested first, so the list is not read past its end. An empty price list shows
    // "MAX" at level 0.
    if (price)
        price->text = now >= maxLevel() ? "MAX" : std::to_string(prices[static_cast<size_t>(now)]) + currency;
}

void UpgradeShop::refresh() {
    shownTruck_ = PrefsStore::Get().ReadInt(truckKey);
    // Reading a level clamps it silently, so the raw values are read here to log the ones out of
    // range.
    for (const std::string* key : {&engineKey, &speedKey, &brakeKey}) {
        const int stored = PrefsStore::Get().ReadInt(wordTruckKey(*key, shownTruck_));
        if (stored != std::clamp(stored, 0, maxLevel()))
            logLine("UpgradeShop: " + wordTruckKey(*key, shownTruck_) + " " + std::to_string(stored) +
                    " is beyond the levels 0 to " + std::to_string(maxLevel()) + "; shown as " +
                    std::to_string(std::clamp(stored, 0, maxLevel())));
    }
    show(engineKey, engineBars, enginePrice.get());
    show(speedKey, speedBars, speedPrice.get());
    show(brakeKey, brakeBars, brakePrice.get());
}

} // namespace hb
