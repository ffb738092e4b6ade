/*
 * Switches between driving and walking round the vehicle that VehicleController::current()
 * returns. walking_ holds the mode: in() sets it, bin() clears it, and both call setDriving() to
 * flip the input components and the buttons together. update() maps the key to whichever of the
 * two applies. Both are also schema handlers, so each checks walking_ itself.
 */
#include "driving/kabin.hpp"

#include "driving/DesktopControls.hpp"
#include "driving/InputSystem.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input_service.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void kabin::describe(Schema<kabin>& s) {
    s.field("surucu", &kabin::surucu)
        .field("kontroller", &kabin::kontroller)
        .field("inButon", &kabin::inButon)
        .field("binButon", &kabin::binButon)
        .field("uzaklik", &kabin::uzaklik)
        .field("key", &kabin::key);
    s.handler("in", &kabin::in).handler("bin", &kabin::bin);
}

void kabin::show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get())
        o->setActive(on);
}

VehicleController* kabin::truck() {
    return VehicleController::current();
}

void kabin::start() {
    show(surucu, false);
    show(binButon, false);
}

void kabin::update() {
    if (!key.empty() && input().getKeyDown(key)) {
        if (walking_)
            bin();
        else
            in();
    }
    // Comes after the key check, so a bin() made this frame has already cleared walking_ and the
    // brake it released is not put on again.
    if (walking_)
        if (VehicleController* v = truck())
            v->setInput(0.0f, 0.0f, true); // parked while nobody is at the wheel
}

void kabin::setDriving(bool driving) {
    Scene& scene = gameObject().scene();
    for (InputSystem* i : scene.findObjectsOfType<InputSystem>())
        i->setEnabled(driving);
    for (DesktopControls* d : scene.findObjectsOfType<DesktopControls>())
        d->setEnabled(driving);
    show(kontroller, driving);
    show(inButon, driving);
    show(binButon, !driving);
}

void kabin::in() {
    VehicleController* v = truck();
    GameObject* driver = missing_.need(*this, HB_FIELD(surucu));
    if (walking_ || !v || !driver)
        return;
    // Down from the driver's door, on the left, facing the way the truck faces.
    const Transform& t = v->transform();
    // 2.3 to the left and 2.6 ahead of the truck's origin. The height is then replaced, so a
    // tilted truck does not lift or sink the spot.
    glm::vec3 at = t.position() - t.right() * 2.3f + t.forward() * 2.6f;
    at.y = t.position().y + 1.0f;
    // Only the yaw is used, which keeps the driver upright when the truck stands on a slope.
    const float yaw = t.eulerAngles().y;
    driver->transform().setPositionAndRotation(
        at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    v->setInput(0.0f, 0.0f, true);
    walking_ = true;
    setDriving(false);
    driver->setActive(true);
}

void kabin::bin() {
    VehicleController* v = truck();
    GameObject* driver = surucu.get();
    if (!walking_ || !v || !driver)
        return;
    // Measured in three dimensions from the truck's origin, not from the door. On level ground the
    // spot chosen by in() is about 3.6 away, so the default of 6 lets the driver get straight back
    // in.
    if (glm::length(driver->transform().position() - v->transform().position()) > uzaklik) {
        logLine("kabin: walk back to the truck to get in");
        return;
    }
    driver->setActive(false);
    walking_ = false;
    v->setInput(0.0f, 0.0f, false);
    setDriving(true);
}

} // namespace hb
