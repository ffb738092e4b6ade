/*
 * Turns trigger contacts into a front or back flag on the judge and a hint that gives way to
 * finish. A Player contact shows the hint and starts the timed routine, and an exit cancels it.
 * Both events also go through setMarker, which ignores colliders without this end's tag.
 */
#include "level/TriggerFrontBack.hpp"

#include "level/ParkingManager.hpp"
#include "platform/physics/collider.hpp"

namespace hb {

void TriggerFrontBack::describe(Schema<TriggerFrontBack>& s) {
    s.field("finish", &TriggerFrontBack::finish)
        .field("bilgi", &TriggerFrontBack::bilgi)
        .field("manager", &TriggerFrontBack::manager)
        .field("triggerType", &TriggerFrontBack::triggerType);
}

void TriggerFrontBack::onTriggerEnter(Collider& other) {
    const GameObject& body = other.gameObject();
    if (body.compareTag("Player")) {
        show(HB_FIELD(bilgi), true);
        startRoutine(parkgeciktir());
    }
    setMarker(other, true);
}

void TriggerFrontBack::onTriggerExit(Collider& other) {
    // Whatever leaves, the hint goes and a pending one never turns into `finish`.
    show(HB_FIELD(bilgi), false);
    // Ends parkgeciktir while it waits: leaving after two seconds means its remaining lines never
    // run.
    stopAllRoutines();
    setMarker(other, false);
}

Routine TriggerFrontBack::parkgeciktir() {
    co_await wait(3.0);
    show(HB_FIELD(finish), true);
    show(HB_FIELD(bilgi), false);
}

void TriggerFrontBack::setMarker(const Collider& other, bool entering) {
    const char* marker = triggerType == TriggerType::Back ? "Back" : "Front";
    if (!other.gameObject().compareTag(marker))
        return;
    // The set is updated before the judge is looked up, so it stays correct while manager is
    // missing. With two marker colliders inside, one leaving keeps the flag true.
    if (entering)
        markers_.enter(other);
    else
        markers_.exit(other);
    ParkingManager* judge = missing_.need(*this, HB_FIELD(manager));
    if (!judge)
        return;
    if (triggerType == TriggerType::Back)
        judge->tBack = !markers_.empty();
    else
        judge->tFront = !markers_.empty();
}

void TriggerFrontBack::show(const Ref<GameObject>& object, const char* field, bool shown) {
    if (GameObject* g = missing_.need(object, *this, field))
        g->setActive(shown);
}

} // namespace hb
