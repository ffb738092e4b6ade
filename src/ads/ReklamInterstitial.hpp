#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/services/adverts/advert_service.hpp"

namespace hb {

// Keeps one interstitial advert loading or loaded and shows it on request. A wait for
// it lasts at most kWaitLimit seconds of play, one wait at a time; a load that fails is
// tried again while the wait lasts, and at the next request.
class ReklamInterstitial : public Component {
  public:
    static constexpr double kWaitLimit = 10.0;
    AdvertId reklamObjesi = 0;
    static void describe(Schema<ReklamInterstitial>& s);

    void start() override;
    void onDestroy() override;
    void YeniReklamAl();
    void ReklamAc(bool goster);
    bool waiting() const { return waiting_; }

  private:
    Routine ReklamiGoster();
    void drop();
    ListenerId listener_ = 0;
    bool waiting_ = false;
};

} // namespace hb
