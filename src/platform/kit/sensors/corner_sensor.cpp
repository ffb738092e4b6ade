/*
 * Turns trigger events into one corner flag on the judge: the three handlers go through report(),
 * which updates the set of colliders inside and passes on whether it still holds one.
 */
#include "platform/kit/sensors/corner_sensor.hpp"

#include "platform/physics/collider.hpp"

namespace hb {

void CornerSensor::describe(Schema<CornerSensor>& s) {
    s.field("sensor", &CornerSensor::sensor).field("manager", &CornerSensor::manager);
}

void CornerSensor::onTriggerEnter(Collider& other) {
    report(other, true);
}
// Handled as an enter, so a stay event after onDisable() has emptied the set puts its collider
// back.
void CornerSensor::onTriggerStay(Collider& other) {
    report(other, true);
}
void CornerSensor::onTriggerExit(Collider& other) {
    report(other, false);
}

void CornerSensor::report(Collider& other, bool inside) {
    const GameObject& body = other.gameObject();
    if (!body.compareTag("Player") && !body.compareTag("Trailer"))
        return;
    if (sensor < 1 || sensor > 4)
        return;
    if (inside)
        inside_.enter(other);
    else
        inside_.exit(other);
    if (ParkingJudge* judge = missing_.need(*this, HB_FIELD(manager)))
        judge->setCornerContact(sensor, !inside_.empty());
}

} // namespace hb
