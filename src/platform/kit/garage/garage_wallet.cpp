/*
 * Charges purchases to the stored coin balance and builds the keys purchases are stored under. A
 * payment writes the reduced balance first and then brings the scene's wallet into line, so
 * without a wallet it still charges, but silently.
 */
#include "platform/kit/garage/garage_wallet.hpp"

#include "platform/store/prefs_store.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kit/sensors/kit_wallet.hpp"

namespace hb {

GarageWallet::GarageWallet(Scene& scene, std::string coinsKey)
    : wallet_(scene.findObjectOfType<KitWallet>()), coinsKey_(std::move(coinsKey)) {}

int GarageWallet::storedBalance() const {
    return PrefsStore::Get().ReadInt(coinsKey_);
}

bool GarageWallet::pay(int price) {
    const int balance = storedBalance();
    // A negative price would raise the balance, so it is refused too. A price equal to the balance
    // is accepted and leaves 0.
    if (price < 0 || balance < price) {
        refuse();
        if (wallet_)
            if (GameObject* offer = wallet_->offerWindow()) offer->setActive(true);
        return false;
    }
    // With 500 stored and a price of 200, `left` is 300; a wallet copy still at 450 then changes
    // by -150, not -200.
    const int left = balance - price;
    PrefsStore::Get().WriteInt(coinsKey_, left);
    if (wallet_) {
        // The wallet adds to its copy and stores that: moving the copy to `left` stores
        // `left` again and redraws the label with it.
        wallet_->changeBalance(left - wallet_->balance());
        wallet_->playSound(0);
    }
    return true;
}

void GarageWallet::refuse() {
    if (wallet_) wallet_->playSound(1);
}

std::string itemKey(int truck, const std::string& word, int item) {
    return std::to_string(truck) + word + std::to_string(item);
}

std::string truckKey(int truck, const std::string& word) {
    return std::to_string(truck) + word;
}

std::string wordTruckKey(const std::string& word, int truck) {
    return word + std::to_string(truck);
}

} // namespace hb
