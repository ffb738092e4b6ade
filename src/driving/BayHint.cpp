#include "driving/BayHint.hpp"

#include <glm/geometric.hpp>

#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void BayHint::describe(Schema<BayHint>& s) {
    s.field("panel", &BayHint::panel)
        .field("text", &BayHint::text)
        .field("frontBadge", &BayHint::frontBadge)
        .field("backBadge", &BayHint::backBadge)
        .field("delay", &BayHint::delay);
}

void BayHint::show(const char* message) {
    if (Label* l = text.get(); l && message)
        l->text = message;
    if (GameObject* p = panel.get(); p && p->activeSelf() != (message != nullptr))
        p->setActive(message != nullptr);
}

void BayHint::update() {
    const ParkingManager* judge = ParkingManager::instance.get();
    const MeshRenderer* bay = judge ? judge->ParkRenderer.get() : nullptr;
    const VehicleController* v = VehicleController::current();
    // Sensors 1 and 2 stand at the bay's front end, 3 and 4 at its back; 1 and 3 on its left.
    const bool front = judge && judge->t0 && judge->t1;
    const bool back = judge && judge->t2 && judge->t3;
    const bool partly = judge && (judge->tFront || judge->tBack) && !(front && back);
    const bool anyContact = judge && (judge->tFront || judge->tBack || judge->t0 || judge->t1 ||
                                      judge->t2 || judge->t3);
    if (judge && !anyContact)
        for (Ref<GameObject>* badge : {&frontBadge, &backBadge})
            if (GameObject* b = badge->get(); b && b->activeSelf())
                b->setActive(false);
    if (!partly || !bay || !v) {
        partlySince_ = -1.0;
        show(nullptr);
        return;
    }
    const double now = engine().time();
    if (partlySince_ < 0.0)
        partlySince_ = now;
    if (now - partlySince_ < delay)
        return;
    const bool facesBayFront =
        glm::dot(v->transform().forward(), bay->transform().forward()) > 0.0f;
    // Toward the end none of whose corners it covers yet. One corner of an end covered and
    // the other not means the rig stands aside or askew: moving along the bay will not help.
    const char* forward = "DRIVE FORWARD A LITTLE";
    const char* reverse = "REVERSE A LITTLE";
    const bool backUntouched = !judge->t2 && !judge->t3;
    const bool frontUntouched = !judge->t0 && !judge->t1;
    if (back && frontUntouched)
        show(facesBayFront ? forward : reverse);
    else if (front && backUntouched)
        show(facesBayFront ? reverse : forward);
    else
        show("STRAIGHTEN UP BETWEEN THE LINES");
}

} // namespace hb
