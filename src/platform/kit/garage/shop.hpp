#pragma once
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

class AudioSource;
class Label;

// The garage's item shop. Items come in families, numbered by the game's item family codes;
// for each family the scene gives the words of its keys, its prices, lock icons and price
// labels, each indexed by item number. A selection screen offers one item (truck, item,
// family) and shows the window; the window's buy button calls Buy.
//
// Keys: truck + ownedWord + item reads 3 once the item is owned; truck + fittedWord holds
// the fitted item.
class Shop : public Component {
  public:
    std::vector<std::string> ownedWords;
    std::vector<std::string> fittedWords;
    std::vector<std::vector<int>> prices;
    std::vector<std::vector<Ref<GameObject>>> locks;
    std::vector<std::vector<Ref<Label>>> priceLabels;
    Ref<GameObject> window;
    Ref<Label> offerText; // optional: what the window offers and for how much
    Ref<AudioSource> boxSound;
    std::string totalMoneyKey = "Coins";
    std::string currency = " $";

    // The item on offer; -1 while nothing is.
    int offeredTruck = -1;
    int offeredItem = -1;
    int offeredFamily = -1;

    static void describe(Schema<Shop>& s);

    // Sets the item on offer and shows the window. An item the shop has no price for is
    // refused with a log line and the window stays closed.
    void offer(int truck, int item, int family);
    void showWindow(bool shown);

    // Sells the item on offer: charges its price from the stored balance, marks it owned
    // and fitted, hides its lock and plays the sale and box sounds. Too few coins: the
    // refusal sound and the wallet's offer window. The window closes either way.
    void Buy();
    void Close();

    // -1 when the family or item has no price.
    int price(int family, int item) const;
    int itemCount(int family) const;
    GameObject* lock(int family, int item) const;
    Label* priceLabel(int family, int item) const;
    int labelCount(int family) const;
    bool owns(int truck, int item, int family) const;

  private:
    bool knownFamily(int family) const;
    void clearOffer();
};

} // namespace hb
