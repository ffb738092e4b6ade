/*
 * Runs one video request per press: the button locks, a listener is registered, and the video is
 * shown when its load is reported. The close of its own video, or a failed load, unlocks the
 * button and drops the listener. listener_ is both the busy mark and the requester id, so between
 * requests the offer hears nothing from the shared video.
 */
#include "ads/odulsureyeni.hpp"

#include "ads/odulsure.hpp"
#include "level/ParkingManager.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void odulsureyeni::describe(Schema<odulsureyeni>& s) {
    s.field("idApp", &odulsureyeni::idApp)
        .field("idReward", &odulsureyeni::idReward)
        .field("BtnReward", &odulsureyeni::BtnReward)
        .field("park", &odulsureyeni::park)
        .field("failkapat", &odulsureyeni::failkapat);
    s.handler("OnGetMorePointsClicked", &odulsureyeni::OnGetMorePointsClicked)
        .handler("RequestRewardAd", &odulsureyeni::RequestRewardAd)
        .handler("ShowRewardAd", &odulsureyeni::ShowRewardAd);
}

void odulsureyeni::start() {
    AdvertService& ads = engine().service<AdvertService>();
    idApp = ads.settings().applicationId;
    idReward = ads.settings().rewardedUnit;
    adReward = ads.rewardedVideo();
    if (GameObject* judge = gameObject().scene().findWithTag("Manager"))
        park = judge->getComponent<ParkingManager>();
    ads.initialize(idApp);
}

void odulsureyeni::onDestroy() {
    detach();
}

// A missing button or label is skipped, so a request can run without either.
void odulsureyeni::setButton(bool usable, const char* caption) {
    if (Button* b = BtnReward.get()) {
        b->interactable = usable;
        if (Label* l = b->label())
            l->text = caption;
    }
}

void odulsureyeni::OnGetMorePointsClicked() {
    if (listener_)
        return; // one request at a time
    setButton(false, kLoading);
    RequestRewardAd();
}

void odulsureyeni::RequestRewardAd() {
    AdvertService& ads = engine().service<AdvertService>();
    // A repeated request, as after another offer's video closes, keeps the same listener; a second
    // one would leave the first registered with its id lost.
    if (!listener_)
        listener_ = ads.listen(adReward, *this, [this](const AdvertEvent& e) { onAdvert(e); });
    ads.load(adReward, AdRequestBuild(), idReward);
}

void odulsureyeni::ShowRewardAd() {
    AdvertService& ads = engine().service<AdvertService>();
    if (ads.isLoaded(adReward) && ads.show(adReward, listener_))
        showing_ = true;
}

void odulsureyeni::onAdvert(const AdvertEvent& e) {
    switch (e.type) {
    case AdvertEventType::Loaded:
        HandleOnRewardedAdLoaded();
        break;
    case AdvertEventType::FailedToLoad:
        // Both steps are needed: with listener_ still set, the button would look usable but
        // OnGetMorePointsClicked would ignore the press.
        detach();
        setButton(true, kNoVideo);
        break;
    case AdvertEventType::Rewarded:
        HandleOnAdRewarded();
        break;
    case AdvertEventType::Closed:
        if (e.requester == listener_)
            HandleOnRewardedAdClosed();
        else
            RequestRewardAd(); // another offer's video was in the way; ask again
        break;
    }
}

void odulsureyeni::HandleOnRewardedAdLoaded() {
    ShowRewardAd();
}

void odulsureyeni::HandleOnAdRewarded() {
    odulsure::grantMoreTime(failkapat);
}

void odulsureyeni::HandleOnRewardedAdClosed() {
    setButton(true, kMorePoints);
    detach();
}

// Ends the request after a close, a failed load or destruction. Clearing listener_ is what lets
// the next press through.
void odulsureyeni::detach() {
    if (auto* ads = engine().findService<AdvertService>())
        ads->unlisten(listener_);
    listener_ = 0;
    showing_ = false;
}

} // namespace hb
