/*
 * Moves the camera behind its target after each frame's updates. start() jumps the whole way with
 * fractions of 1, and lateUpdate() covers only part of the distance. Without a target the camera
 * stays where it is.
 */
#include "platform/kit/cameras/follow_camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

#include <cmath>

namespace hb {

void FollowCamera::describe(Schema<FollowCamera>& s) {
    s.field("target", &FollowCamera::target)
        .field("offset", &FollowCamera::offset)
        .field("lookOffset", &FollowCamera::lookOffset)
        .field("followSpeed", &FollowCamera::followSpeed)
        .field("lookSpeed", &FollowCamera::lookSpeed);
}

void FollowCamera::start() {
    step(1.0f, 1.0f);
}

void FollowCamera::lateUpdate() {
    const float dt = engine().deltaTime();
    // The exponential makes easing independent of frame rate: at speed 4, a 1/60 s frame covers
    // about 6.4% of the gap. A negative speed counts as 0.
    step(1.0f - std::exp(-std::max(0.0f, followSpeed) * dt),
         1.0f - std::exp(-std::max(0.0f, lookSpeed) * dt));
}

void FollowCamera::step(float followFraction, float lookFraction) {
    GameObject* t = target.get();
    if (!t)
        return;
    const glm::vec3 f = t->transform().forward();
    const float heading = std::atan2(f.x, f.z);
    const glm::quat yawOnly = glm::angleAxis(heading, glm::vec3(0, 1, 0));
    const glm::vec3 focus = t->transform().position();
    const glm::vec3 wanted = focus + yawOnly * offset;
    Transform& me = transform();
    me.setPosition(glm::mix(me.position(), wanted, followFraction));
    // Saved because lookAt() turns the camera fully at once; the slerp then goes back to part of
    // that turn.
    const glm::quat before = me.rotation();
    me.lookAt(focus + lookOffset);
    me.setRotation(glm::slerp(before, me.rotation(), lookFraction));
}

} // namespace hb
