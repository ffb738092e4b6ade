/*
 * Passes a drag switch on to the orbit camera's CameraMove, which it looks up by object name at
 * the end of the starting frame unless the scene has set one.
 */
#include "driving/DragCamera.hpp"

#include "driving/CameraMove.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace hb {

void DragCamera::describe(Schema<DragCamera>& s) {
    s.field("cm", &DragCamera::cm);
    s.handler("EnableDrag", &DragCamera::EnableDrag);
}

void DragCamera::start() {
    startRoutine(findCamera());
}

Routine DragCamera::findCamera() {
    co_await endOfFrame();
    if (!cm)
        if (GameObject* g = gameObject().scene().findByName("Camera-4-Orbit"))
            cm = Ref<CameraMove>(g->getComponent<CameraMove>());
    // Without a camera there is nothing to switch.
    if (!cm)
        setEnabled(false);
}

void DragCamera::EnableDrag(bool state) {
    if (CameraMove* c = cm.get())
        c->canDrag = state;
}

} // namespace hb
