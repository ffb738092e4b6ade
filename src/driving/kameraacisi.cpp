/*
 * Passes the slider value to whichever camera component sits on the main camera's object.
 * setvolume() stores the value and raises changed_, which update() consumes.
 */
#include "driving/kameraacisi.hpp"

#include <algorithm>

#include "driving/CameraMove.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/chase_camera.hpp"

namespace hb {

void kameraacisi::describe(Schema<kameraacisi>& s) {
    s.field("kamera", &kameraacisi::kamera).field("deger", &kameraacisi::deger);
    s.handler("setvolume", &kameraacisi::setvolume);
}

void kameraacisi::setvolume(float vol) {
    deger = vol;
    changed_ = true;
}

void kameraacisi::start() {
    if (!kamera)
        kamera = Ref<ChaseCamera>(gameObject().scene().findObjectOfType<ChaseCamera>());
}

void kameraacisi::update() {
    const bool changed = changed_;
    // Cleared on every path, so a change made under the chase camera is not replayed when the
    // orbit camera takes over.
    changed_ = false;
    Camera* shown = Camera::main();
    if (!shown) {
        if (ChaseCamera* c = kamera.get())
            c->distance = deger;
        return;
    }
    GameObject& inUse = shown->gameObject();
    if (ChaseCamera* chase = chase_.on(inUse)) {
        chase->distance = deger;
    } else if (CameraMove* orbit = orbit_.on(inUse); orbit && changed) {
        // With a range of 4 to 12, a deger of 20 gives 12.
        orbit->distance = std::max(orbit->minDistance, std::min(deger, orbit->maxDistance));
    }
}

} // namespace hb
