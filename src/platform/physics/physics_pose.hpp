#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_types.hpp"

namespace hb {

inline Pose worldPoseOf(const GameObject& g) {
    const Transform& t = g.transform();
    return {t.position(), t.rotation()};
}

// Where `t` sits in the unscaled frame of its ancestor `body`, from local values only (no
// matrices, and exact for direct children); through world poses if `body` is no ancestor.
inline Pose poseInBody(const Transform& body, const Transform& t) {
    glm::vec3 p(0.0f);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    const Transform* cur = &t;
    for (; cur && cur != &body; cur = cur->parent()) {
        p = cur->localPosition() + cur->localRotation() * (cur->localScale() * p);
        q = cur->localRotation() * q;
    }
    if (!cur)
        return worldPoseOf(body.gameObject()).inverse() * worldPoseOf(t.gameObject());
    return {body.lossyScale() * p, q};
}

// Near enough to count as unchanged (a tenth of a millimetre, a twentieth of a degree):
// poses rebuilt from a moving parent differ in the last bits from step to step.
inline bool samePose(const Pose& a, const Pose& b) {
    glm::vec3 d = a.position - b.position;
    if (glm::dot(d, d) > 1e-8f)
        return false;
    return std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

} // namespace hb
