/*
 * Runs the load, show and reward cycle that the derived offers share. A press enters through ac
 * and the shared video answers through onAdvert, where listener_ also serves as the mark of who
 * asked for a show. Each close starts the next load.
 */
#include "ads/RewardedOffer.hpp"

#include "platform/engine/engine.hpp"

namespace hb {

void RewardedOffer::start() {
    AdvertService& ads = engine().service<AdvertService>();
    ads.initialize(ads.settings().applicationId);
    reklamObjesi = ads.rewardedVideo();
    listener_ = ads.listen(reklamObjesi, *this, [this](const AdvertEvent& e) { onAdvert(e); });
    YeniReklamAl();
    created();
}

void RewardedOffer::onDestroy() {
    if (auto* ads = engine().findService<AdvertService>())
        ads->unlisten(listener_);
    listener_ = 0;
}

void RewardedOffer::YeniReklamAl() {
    AdvertService& ads = engine().service<AdvertService>();
    ads.load(reklamObjesi, AdRequest{}, unit(ads.settings()));
}

void RewardedOffer::ac() {
    AdvertService& ads = engine().service<AdvertService>();
    loadFailed_ = false;
    // Passing listener_ names this offer as the requester, which the Rewarded case compares before
    // paying out.
    if (!ads.show(reklamObjesi, listener_)) {
        showWhenLoaded_ = true;
        YeniReklamAl();
    }
    logLine("sistem geldi");
}

void RewardedOffer::onAdvert(const AdvertEvent& e) {
    switch (e.type) {
    case AdvertEventType::Loaded:
        if (showWhenLoaded_) {
            showWhenLoaded_ = false;
            engine().service<AdvertService>().show(reklamObjesi, listener_);
        }
        break;
    case AdvertEventType::FailedToLoad:
        // The pending press ends with the failure; otherwise a later load would open a video that
        // nobody had just asked for.
        showWhenLoaded_ = false;
        loadFailed_ = true;
        break;
    case AdvertEventType::Rewarded:
        if (e.requester == listener_)
            OyuncuyuOdullendir();
        break;
    case AdvertEventType::Closed:
        YeniReklamAl();
        break;
    }
}

} // namespace hb
