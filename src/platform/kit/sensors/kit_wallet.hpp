#pragma once
#include "platform/engine/component.hpp"

namespace hb {

class GameObject;

// The coin wallet as the kit's sensors and screens use it. The game's wallet component
// implements it; the kit never knows which class that is.
class KitWallet : public Component {
  public:
    // The accident fine for one counted hit; the wallet decides whether it can be paid.
    virtual void chargeAccidentFine() = 0;
    // The balance the wallet shows (reloaded from the store every frame).
    virtual int balance() const = 0;
    // Adds a signed amount to the shown balance, redraws and stores it. Callers check
    // affordability first.
    virtual void changeBalance(int amount) = 0;
    virtual void redraw() = 0;
    // 0: the sale sound, anything else: the refusal sound.
    virtual void playSound(int id) = 0;
    // The "get more coins" window a shop shows when it refuses a sale; may be null.
    virtual GameObject* offerWindow() const = 0;
};

} // namespace hb
