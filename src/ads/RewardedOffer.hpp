#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/services/adverts/advert_service.hpp"

namespace hb {

// What every rewarded-video offer shares: it listens to the one shared video from its
// scene start until it is destroyed, keeps a video loading, and is rewarded only for the
// videos its own button asked for.
//
// A press while no video is loaded asks for one and shows it as soon as it arrives; a
// failed load leaves the offer ready for the next press, which tries again.
class RewardedOffer : public Component {
  public:
    AdvertId reklamObjesi = 0;

    void start() override;
    void onDestroy() override;

    void ac();
    void YeniReklamAl();

    // Whether the last load failed and no press has asked again since.
    bool loadFailed() const { return loadFailed_; }

  protected:
    // The advert unit this offer loads.
    virtual std::string unit(const AdvertSettings& s) const { return s.rewardedUnit; }
    virtual void OyuncuyuOdullendir() = 0;
    virtual void created() {}

  private:
    void onAdvert(const AdvertEvent& e);
    ListenerId listener_ = 0;
    bool showWhenLoaded_ = false;
    bool loadFailed_ = false;
};

} // namespace hb
