#include "level/routes/TrailerCamera.hpp"

#include "platform/engine/scene.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs_store.hpp"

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

// Runs before anything draws: a switch onto the fixed camera outside the area, by the
// player's button or by a stored choice at the scene's start, never shows it.
void TrailerCamera::update() {
    CameraSwitcher* m = manager.get();
    const int n = m ? static_cast<int>(m->cameras.size()) : 0;
    if (!m || n < 2 || truckInside() || m->index != cameraIndex) {
        lastIndex_ = m ? m->index : -1;
        return;
    }
    // Stepping back from the camera after it goes on to the one before it; anything else
    // (stepping on, the scene's start) to the one after, or the first when none follows.
    const bool back = lastIndex_ == (cameraIndex + 1) % n;
    int to = back ? (cameraIndex + n - 1) % n : (cameraIndex + 1) % n;
    if (lastIndex_ < 0)
        to = cameraIndex == 0 ? 1 : 0;
    m->select(to);
    if (!m->prefsKey.empty())
        PrefsStore::Get().WriteInt(m->prefsKey, m->index);
    lastIndex_ = m->index;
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
