/*
 * Creates a banner view and loads it at start, then destroys it with the component. The calls
 * after start use findService, so they leave the advert alone when no service exists.
 */
#include "ads/banner.hpp"

#include "platform/engine/engine.hpp"

namespace hb {

void banner::describe(Schema<banner>& s) {
    s.field("reklamDurumu", &banner::reklamDurumu);
    s.handler("bannerkapat", &banner::bannerkapat).handler("bannerac", &banner::bannerac);
}

void banner::start() {
    AdvertService& ads = engine().service<AdvertService>();
    ads.initialize(ads.settings().applicationId);
    // A view already held is kept and only loaded again.
    if (!reklamObjesi)
        reklamObjesi = ads.createBanner(ads.settings().bannerUnit);
    ads.load(reklamObjesi, AdRequest{});
}

void banner::onDestroy() {
    if (auto* ads = engine().findService<AdvertService>())
        ads->destroy(reklamObjesi);
    // Zero means no view is held; removebanner checks for it before hiding.
    reklamObjesi = 0;
}

void banner::bannerkapat() {
    if (auto* ads = engine().findService<AdvertService>())
        ads->hide(reklamObjesi);
    logLine("banner kapandı");
}

void banner::bannerac() {
    if (auto* ads = engine().findService<AdvertService>())
        ads->unhide(reklamObjesi);
}

} // namespace hb
