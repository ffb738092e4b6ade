#include "platform/kit/cameras/top_down_camera.hpp"

#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hb {

void TopDownCamera::describe(Schema<TopDownCamera>& s) {
    s.field("target", &TopDownCamera::target)
        .field("height", &TopDownCamera::height)
        .field("yaw", &TopDownCamera::yaw)
        .field("follow", &TopDownCamera::follow)
        .field("offset", &TopDownCamera::offset)
        .field("frameTag", &TopDownCamera::frameTag)
        .field("margin", &TopDownCamera::margin);
}

void TopDownCamera::start() {
    place();
}

void TopDownCamera::lateUpdate() {
    if (follow || framed())
        place();
}

GameObject* TopDownCamera::framed() {
    if (!framed_ && !frameTag.empty())
        framed_ = Ref<GameObject>(gameObject().scene().findWithTag(frameTag));
    return framed_.get();
}

void TopDownCamera::place() {
    Transform& me = transform();
    GameObject* t = target.get();
    GameObject* also = framed();
    if (t && also && also != t) {
        const glm::vec3 a = t->transform().position();
        const glm::vec3 b = also->transform().position();
        const glm::vec2 span(b.x - a.x, b.z - a.z);
        const float halfSpan = 0.5f * glm::length(span) + margin;
        float fov = 60.0f;
        if (const Camera* c = gameObject().getComponent<Camera>())
            fov = c->fieldOfView;
        const float needed =
            halfSpan / std::tan(glm::radians(std::clamp(fov, 10.0f, 170.0f)) * 0.5f);
        const glm::vec3 centre(0.5f * (a.x + b.x), a.y, 0.5f * (a.z + b.z));
        me.setPosition(centre + offset + glm::vec3(0.0f, std::max(height, needed), 0.0f));
    } else if (t) {
        me.setPosition(t->transform().position() + offset + glm::vec3(0.0f, height, 0.0f));
    }
    // Pitch 90 looks straight down; the yaw turns the picture about the vertical.
    me.setRotation(quatFromEuler(glm::vec3(90.0f, yaw, 0.0f)));
}

} // namespace hb
