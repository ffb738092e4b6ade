#pragma once
#include "ads/RewardedOffer.hpp"

namespace hb {

class ParkingManager;

// On the failure menu of a timed yard: a video for five more minutes on the clock.
class odulsure : public RewardedOffer {
  public:
    Ref<ParkingManager> park;
    Ref<GameObject> failkapat;
    static void describe(Schema<odulsure>& s);

    void debugss();
    // The reward, shared with the on-demand time offer.
    static void grantMoreTime(const Ref<GameObject>& failkapat);

  protected:
    void created() override;
    void OyuncuyuOdullendir() override { OyuncuyuOdullendirsure(); }

  private:
    void OyuncuyuOdullendirsure();
};

} // namespace hb
