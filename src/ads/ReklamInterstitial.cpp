#include "ads/ReklamInterstitial.hpp"

#include "platform/engine/engine.hpp"

namespace hb {

void ReklamInterstitial::describe(Schema<ReklamInterstitial>& s) {
    s.handler("YeniReklamAl", &ReklamInterstitial::YeniReklamAl)
        .handler("ReklamAc", &ReklamInterstitial::ReklamAc);
}

void ReklamInterstitial::start() {
    YeniReklamAl();
}

void ReklamInterstitial::onDestroy() {
    drop();
}

void ReklamInterstitial::drop() {
    if (auto* ads = engine().findService<AdvertService>()) {
        ads->unlisten(listener_);
        ads->destroy(reklamObjesi);
    }
    listener_ = 0;
    reklamObjesi = 0;
}

void ReklamInterstitial::YeniReklamAl() {
    drop();
    AdvertService& ads = engine().service<AdvertService>();
    reklamObjesi = ads.createInterstitial(ads.settings().interstitialUnit);
    listener_ = ads.listen(reklamObjesi, *this, [this](const AdvertEvent& e) {
        if (e.type == AdvertEventType::Closed)
            YeniReklamAl();
    });
    ads.load(reklamObjesi, AdRequest{});
}

void ReklamInterstitial::ReklamAc(bool goster) {
    if (!goster)
        return;
    logLine("Çalıştı");
    if (waiting_)
        return;
    AdvertService& ads = engine().service<AdvertService>();
    if (ads.state(reklamObjesi) == AdvertState::Idle)
        ads.load(reklamObjesi, AdRequest{}); // the last load failed
    waiting_ = true;
    startRoutine(ReklamiGoster());
}

// Game time stands still while another full-screen advert shows, so the limit counts
// frames of play only. A load the network could not fill is asked for again while the wait
// lasts: one empty answer must not cost the advert the game's pacing asked for.
Routine ReklamInterstitial::ReklamiGoster() {
    const double until = engine().time() + kWaitLimit;
    for (;;) {
        AdvertService& ads = engine().service<AdvertService>();
        if (ads.isLoaded(reklamObjesi)) {
            ads.show(reklamObjesi);
            break;
        }
        if (ads.state(reklamObjesi) == AdvertState::Idle)
            ads.load(reklamObjesi, AdRequest{});
        if (engine().time() >= until)
            break;
        co_await nextFrame();
    }
    waiting_ = false;
}

} // namespace hb
