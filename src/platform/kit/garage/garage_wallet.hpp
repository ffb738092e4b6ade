#pragma once
#include <string>

namespace hb {

class KitWallet;
class Scene;

// How the garage screens take payment: always from the balance as stored right now, so that
// a coin write made earlier in the frame (a credit, another purchase) is never undone by
// the wallet's once-a-frame copy.
class GarageWallet {
  public:
    GarageWallet(Scene& scene, std::string coinsKey);

    // The scene's wallet, or null (logged by the caller's own words).
    KitWallet* wallet() const { return wallet_; }
    int storedBalance() const;
    // Takes `price` when the stored balance covers it: stores the new balance, brings the
    // wallet's copy and label up to date and plays the sale sound. Otherwise plays the
    // refusal sound and shows the wallet's offer window. Returns whether it was paid.
    bool pay(int price);
    // The refusal sound alone (nothing to sell).
    void refuse();

  private:
    KitWallet* wallet_ = nullptr;
    std::string coinsKey_;
};

// "<truck><word><item>", the composed key of a per-truck item; no separators.
std::string itemKey(int truck, const std::string& word, int item);
// "<truck><word>" and "<word><truck>", the two other shapes the garage's keys take.
std::string truckKey(int truck, const std::string& word);
std::string wordTruckKey(const std::string& word, int truck);

} // namespace hb
