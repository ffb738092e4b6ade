/*
 * Adds the advert and roadside economy components to the type registry under text names, and hands
 * the console on to the advert service's own registration. RewardedOffer and WheelColourOffer are
 * not added because both are abstract: OyuncuyuOdullendir is still pure in them, so only the
 * offers derived from them can be created.
 */
#include "ads/register_ads_types.hpp"

#include "ads/InterstitialPacer.hpp"
#include "ads/ReklamInterstitial.hpp"
#include "ads/TimeOfferGate.hpp"
#include "ads/banner.hpp"
#include "ads/odullufinish.hpp"
#include "ads/odullupara.hpp"
#include "ads/odullured.hpp"
#include "ads/odullusari.hpp"
#include "ads/odulsure.hpp"
#include "ads/odulsureyeni.hpp"
#include "ads/removebanner.hpp"
#include "ads/rewardedcolor.hpp"
#include "economy/DailyBonus.hpp"
#include "economy/FuelStation.hpp"
#include "economy/RoadFuel.hpp"
#include "economy/fueloyun.hpp"
#include "economy/rastgele.hpp"
#include "economy/sensorhgs.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

void registerAdsTypes(TypeRegistry& r) {
    registerAdvertTypes(r);
    // The compiler does not tie the string to the class: renaming a class leaves its registered
    // name unchanged, and a misspelt name still compiles.
    r.add<odullufinish>("odullufinish");
    r.add<odullupara>("odullupara");
    r.add<odullured>("odullured");
    r.add<odullusari>("odullusari");
    r.add<odulsure>("odulsure");
    r.add<rewardedcolor>("rewardedcolor");
    r.add<odulsureyeni>("odulsureyeni");
    r.add<banner>("banner");
    r.add<removebanner>("removebanner");
    r.add<ReklamInterstitial>("ReklamInterstitial");
    r.add<TimeOfferGate>("TimeOfferGate");
    r.add<InterstitialPacer>("InterstitialPacer");
    r.add<fueloyun>("fueloyun");
    r.add<FuelStation>("FuelStation");
    r.add<sensorhgs>("sensorhgs");
    r.add<rastgele>("rastgele");
    r.add<RoadFuel>("RoadFuel");
    r.add<DailyBonus>("DailyBonus");
}

void registerAdsCommands(Console& console) {
    registerAdvertCommands(console);
}

} // namespace hb
