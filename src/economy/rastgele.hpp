#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// A random coin bonus of 1000 to 1999, granted when the scene starts and again by
// rastgeles; the label keeps the balance the scene started with.
class rastgele : public Component {
  public:
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    Ref<Label> totalMoneyText;
    static void describe(Schema<rastgele>& s);

    void start() override;
    void update() override;
    void rastgeles();
};

} // namespace hb
