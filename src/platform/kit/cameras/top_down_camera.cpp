#include "platform/kit/cameras/top_down_camera.hpp"

namespace hb {

void TopDownCamera::describe(Schema<TopDownCamera>& s) {
    s.field("target", &TopDownCamera::target)
        .field("height", &TopDownCamera::height)
        .field("yaw", &TopDownCamera::yaw)
        .field("follow", &TopDownCamera::follow)
        .field("offset", &TopDownCamera::offset);
}

void TopDownCamera::start() {
    place();
}

void TopDownCamera::lateUpdate() {
    if (follow)
        place();
}

void TopDownCamera::place() {
    Transform& me = transform();
    if (GameObject* t = target.get())
        me.setPosition(t->transform().position() + offset + glm::vec3(0.0f, height, 0.0f));
    // Pitch 90 looks straight down; the yaw turns the picture about the vertical.
    me.setRotation(quatFromEuler(glm::vec3(90.0f, yaw, 0.0f)));
}

} // namespace hb
