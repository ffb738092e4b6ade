/*
 * Polls the judge on every update and switches the offer object to match, touching it only when
 * its state differs.
 */
#include "ads/TimeOfferGate.hpp"

#include "level/ParkingManager.hpp"

namespace hb {

void TimeOfferGate::describe(Schema<TimeOfferGate>& s) {
    s.field("offer", &TimeOfferGate::offer);
}

void TimeOfferGate::update() {
    GameObject* o = offer.get();
    if (!o)
        return;
    const ParkingManager* judge = ParkingManager::instance.get();
    // With no judge or no time limit the offer is hidden.
    const bool onTime = judge && judge->timeLimit && judge->timedOut();
    if (o->activeSelf() != onTime)
        o->setActive(onTime);
}

} // namespace hb
