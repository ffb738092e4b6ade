#include "driving/BayHint.hpp"

#include <glm/geometric.hpp>

#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
// A corner sensor may read clear for a frame while a second collider of the rig is still
// in it; a badge does not blink for that.
constexpr double kFlickerSeconds = 0.1;

void setShown(Ref<GameObject>& object, bool shown) {
    if (GameObject* g = object.get())
        g->setActive(shown);
}

bool isShown(const Ref<GameObject>& object) {
    const GameObject* g = object.get();
    return g && g->activeSelf();
}
} // namespace

void BayHint::describe(Schema<BayHint>& s) {
    s.field("panel", &BayHint::panel)
        .field("text", &BayHint::text)
        .field("frontBadge", &BayHint::frontBadge)
        .field("backBadge", &BayHint::backBadge)
        .field("frontLine", &BayHint::frontLine)
        .field("backLine", &BayHint::backLine)
        .field("delay", &BayHint::delay)
        .field("badgeDelay", &BayHint::badgeDelay);
}

void BayHint::show(const char* message) {
    if (Label* l = text.get(); l && message)
        l->text = message;
    if (GameObject* p = panel.get())
        p->setActive(message != nullptr);
}

bool BayHint::badge(End& end, bool satisfied, double now) {
    if (satisfied) {
        if (end.lastSeen < 0.0 || now - end.lastSeen > kFlickerSeconds)
            end.since = now;
        end.lastSeen = now;
    }
    const bool holding = end.lastSeen >= 0.0 && now - end.lastSeen <= kFlickerSeconds;
    return holding && now - end.since >= badgeDelay;
}

void BayHint::lateUpdate() {
    const ParkingManager* judge = ParkingManager::instance.get();
    const double now = engine().time();
    // Sensors 1 and 2 stand at the bay's front end, 3 and 4 at its back; 1 and 3 on its left.
    const bool front = judge && judge->t0 && judge->t1;
    const bool back = judge && judge->t2 && judge->t3;
    const bool frontOk = badge(front_, front && judge->tFront, now);
    const bool backOk = badge(back_, back && judge->tBack, now);
    if (judge) {
        setShown(frontBadge, frontOk);
        setShown(backBadge, backOk);
    }
    const bool partly = judge && (judge->tFront || judge->tBack) && !(front && back);
    const char* said = message(partly, front, back, now);
    show(said);
    const bool bothLines = isShown(frontLine) && isShown(backLine);
    if (said || frontOk || backOk || bothLines) {
        setShown(frontLine, false);
        setShown(backLine, false);
    }
}

// With the truck partly in the bay: which way it still has to go, once it has been so for
// `delay` seconds. `front` and `back`: both corners of that end covered.
const char* BayHint::message(bool partly, bool front, bool back, double now) {
    const ParkingManager* judge = ParkingManager::instance.get();
    const MeshRenderer* bay = judge ? judge->ParkRenderer.get() : nullptr;
    const VehicleController* v = VehicleController::current();
    if (!partly || !bay || !v) {
        partlySince_ = -1.0;
        return nullptr;
    }
    if (partlySince_ < 0.0)
        partlySince_ = now;
    if (now - partlySince_ < delay)
        return nullptr;
    const bool facesBayFront =
        glm::dot(v->transform().forward(), bay->transform().forward()) > 0.0f;
    // Toward the end none of whose corners it covers yet. One corner of an end covered and
    // the other not means the rig stands aside or askew: moving along the bay will not help.
    const char* forward = "DRIVE FORWARD A LITTLE";
    const char* reverse = "REVERSE A LITTLE";
    if (back && !judge->t0 && !judge->t1)
        return facesBayFront ? forward : reverse;
    if (front && !judge->t2 && !judge->t3)
        return facesBayFront ? reverse : forward;
    return "STRAIGHTEN UP BETWEEN THE LINES";
}

} // namespace hb
