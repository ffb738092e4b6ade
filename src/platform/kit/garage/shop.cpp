/*
 * Sells one garage item at a time, from offer to purchase. An offer is checked for a price and key
 * words, kept in the three offered fields and shown in the window; Buy checks those fields again,
 * charges through GarageWallet and stores the result. Closing sets the fields to -1, which the
 * lookups treat as out of range. The tables may differ in length, so each lookup checks its own.
 */
#include "platform/kit/garage/shop.hpp"

#include "platform/store/prefs_store.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/kit/garage/garage_wallet.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void Shop::describe(Schema<Shop>& s) {
    s.field("ownedWords", &Shop::ownedWords)
        .field("fittedWords", &Shop::fittedWords)
        .field("prices", &Shop::prices)
        .field("locks", &Shop::locks)
        .field("priceLabels", &Shop::priceLabels)
        .field("window", &Shop::window)
        .field("offerText", &Shop::offerText)
        .field("boxSound", &Shop::boxSound)
        .field("totalMoneyKey", &Shop::totalMoneyKey)
        .field("currency", &Shop::currency)
        .field("offeredTruck", &Shop::offeredTruck)
        .field("offeredItem", &Shop::offeredItem)
        .field("offeredFamily", &Shop::offeredFamily);
    s.handler("Buy", &Shop::Buy).handler("Close", &Shop::Close);
}

// A purchase writes one key from each word list, so both must reach the family: with 3 owned words
// and 2 fitted words, family 2 is unknown.
bool Shop::knownFamily(int family) const {
    return family >= 0 && family < static_cast<int>(ownedWords.size()) &&
           family < static_cast<int>(fittedWords.size());
}

int Shop::itemCount(int family) const {
    if (family < 0 || family >= static_cast<int>(prices.size())) return 0;
    return static_cast<int>(prices[static_cast<size_t>(family)].size());
}

int Shop::price(int family, int item) const {
    // An unknown family has an item count of 0, so this one test covers both indices.
    if (item < 0 || item >= itemCount(family)) return -1;
    return prices[static_cast<size_t>(family)][static_cast<size_t>(item)];
}

GameObject* Shop::lock(int family, int item) const {
    if (family < 0 || family >= static_cast<int>(locks.size())) return nullptr;
    const auto& list = locks[static_cast<size_t>(family)];
    if (item < 0 || item >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(item)].get();
}

int Shop::labelCount(int family) const {
    if (family < 0 || family >= static_cast<int>(priceLabels.size())) return 0;
    return static_cast<int>(priceLabels[static_cast<size_t>(family)].size());
}

Label* Shop::priceLabel(int family, int item) const {
    if (item < 0 || item >= labelCount(family)) return nullptr;
    return priceLabels[static_cast<size_t>(family)][static_cast<size_t>(item)].get();
}

bool Shop::owns(int truck, int item, int family) const {
    if (!knownFamily(family)) return false;
    // Only the exact value 3 means owned. For truck 1, word "Horn" and item 4 the key is "1Horn4".
    return PrefsStore::Get().ReadInt(itemKey(truck, ownedWords[static_cast<size_t>(family)], item)) == 3;
}

void Shop::offer(int truck, int item, int family) {
    const int p = price(family, item);
    // A price of 0 is a valid offer; only a negative one counts as missing.
    if (!knownFamily(family) || p < 0) {
        logLine("Shop: no price for item " + std::to_string(item) + " of family " + std::to_string(family));
        // The earlier offer is dropped too, or a later Buy would sell the previous item.
        clearOffer();
        showWindow(false);
        return;
    }
    offeredTruck = truck;
    offeredItem = item;
    offeredFamily = family;
    if (offerText) offerText->text = std::to_string(p) + currency;
    showWindow(true);
}

void Shop::showWindow(bool shown) {
    if (window) window->setActive(shown);
}

void Shop::clearOffer() {
    offeredTruck = offeredItem = offeredFamily = -1;
}

void Shop::Close() {
    clearOffer();
    showWindow(false);
}

void Shop::Buy() {
    const int p = price(offeredFamily, offeredItem);
    if (!knownFamily(offeredFamily) || p < 0) {
        logLine("Shop: nothing is on offer");
        Close();
        return;
    }
    GarageWallet pay(gameObject().scene(), totalMoneyKey);
    if (!pay.wallet()) logLine("Shop: no wallet in this scene");
    // Nothing is recorded unless the payment succeeds. The keys are built from the offered fields,
    // so this must come before Close resets them.
    if (pay.pay(p)) {
        PrefsStore& store = PrefsStore::Get();
        const size_t f = static_cast<size_t>(offeredFamily);
        store.WriteInt(itemKey(offeredTruck, ownedWords[f], offeredItem), 3);
        // This key has no item number in it, so the new item replaces the one fitted before, while
        // ownership is kept per item.
        store.WriteInt(truckKey(offeredTruck, fittedWords[f]), offeredItem);
        if (GameObject* l = lock(offeredFamily, offeredItem)) l->setActive(false);
        if (boxSound) boxSound->play();
    }
    Close();
}

} // namespace hb
