#include "level/routes/TrailerCamera.hpp"

#include "platform/engine/scene.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void TrailerCamera::describe(Schema<TrailerCamera>& s) {
    s.field("cameraIndex", &TrailerCamera::cameraIndex)
        .field("helpArrow", &TrailerCamera::helpArrow)
        .field("checkPoints", &TrailerCamera::checkPoints);
}

void TrailerCamera::start() {
    if (GameObject* g = checkPoints.get())
        g->setActive(false);
    manager = gameObject().scene().findObjectOfType<CameraSwitcher>();
}

bool TrailerCamera::fromTruck(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    GameObject& g = body ? body->gameObject() : other.gameObject();
    return g.compareTag("Player");
}

void TrailerCamera::onTriggerEnter(Collider& other) {
    if (!fromTruck(other) || ++inside_ > 1)
        return;
    if (CameraSwitcher* m = missing_.need(*this, HB_FIELD(manager))) {
        m->select(cameraIndex);
        m->setAllowSwitch(false);
    }
    if (GameObject* g = checkPoints.get())
        g->setActive(true);
    if (GameObject* arrow = helpArrow.get())
        arrow->destroy();
}

void TrailerCamera::onTriggerExit(Collider& other) {
    if (!fromTruck(other) || inside_ == 0 || --inside_ > 0)
        return;
    if (CameraSwitcher* m = missing_.need(*this, HB_FIELD(manager))) {
        m->select(0);
        m->setAllowSwitch(true);
    }
}

} // namespace hb
