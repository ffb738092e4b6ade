#pragma once
#include "ads/RewardedOffer.hpp"

namespace hb {

// Watch a video on the finish menu for 500 coins, written straight into the store.
class odullufinish : public RewardedOffer {
  public:
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    static void describe(Schema<odullufinish>& s);

  protected:
    void created() override;
    void OyuncuyuOdullendir() override;
};

} // namespace hb
