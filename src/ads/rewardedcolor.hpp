#pragma once
#include "ads/RewardedOffer.hpp"

namespace hb {

// In the paint shop: a video swaps the paid colour choice for the free one, for this
// visit only.
class rewardedcolor : public RewardedOffer {
  public:
    Ref<GameObject> boyafree;
    Ref<GameObject> boyaeski;
    static void describe(Schema<rewardedcolor>& s);

  protected:
    std::string unit(const AdvertSettings& s) const override { return s.testRewardedUnit; }
    void OyuncuyuOdullendir() override;
};

} // namespace hb
