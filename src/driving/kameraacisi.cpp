#include "driving/kameraacisi.hpp"

#include "platform/engine/scene.hpp"
#include "platform/vehicle/chase_camera.hpp"

namespace hb {

void kameraacisi::describe(Schema<kameraacisi>& s) {
    s.field("kamera", &kameraacisi::kamera).field("deger", &kameraacisi::deger);
    s.handler("setvolume", &kameraacisi::setvolume);
}

void kameraacisi::start() {
    kamera = Ref<ChaseCamera>(gameObject().scene().findObjectOfType<ChaseCamera>());
}

void kameraacisi::update() {
    if (ChaseCamera* c = kamera.get())
        c->distance = deger;
}

} // namespace hb
