/*
 * Places a camera behind a vehicle each frame by easing three stored values toward their goals:
 * the yaw, the offset to the middle of the rig, and the world height. snap() sets all three to
 * their goals at once, and lateUpdate() eases them; both finish in place(), which turns them into
 * a position and a look direction. `placed_` decides between the two: while it is false, the next
 * update snaps. The reversing state adds half a turn to the yaw goal.
 */
#include "platform/vehicle/chase_camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hb {

namespace {

float yawOf(const glm::vec3& forward) {
    // Zero faces +z and a quarter turn faces +x, matching the sine and cosine in place().
    return std::atan2(forward.x, forward.z);
}

// Moves `from` toward `to` by the fraction a damping rate gives over dt, the shorter way
// round for angles; frame-rate independent.
float damp(float from, float to, float rate, float dt) {
    // At a rate of 3 and a dt of 0.02 the step covers 1 - e^-0.06, about 5.8% of the gap. A rate
    // of zero or less holds still.
    return from + (to - from) * (1.0f - std::exp(-std::max(0.0f, rate) * dt));
}
float dampAngle(float from, float to, float rate, float dt) {
    // The remainder lies within half a turn either way: from 170 to -170 degrees the difference of
    // -340 becomes +20.
    float delta = std::remainder(to - from, glm::two_pi<float>());
    return from + delta * (1.0f - std::exp(-std::max(0.0f, rate) * dt));
}

constexpr float kForwardRoll = 0.5f; // m/s: slower counts as standing

} // namespace

bool wantsReversingView(const VehicleController& v, bool showing) {
    const float speed = v.forwardSpeed();
    const float throttle = v.throttle();
    // Staying on is easier than coming on, so the view does not flicker near the limits: rolling
    // back at 0.6 m/s with no throttle keeps it but would not start it.
    if (showing)
        return throttle <= 0.0f && speed < kForwardRoll;
    // Rolling back a little on a slope with the throttle forward does not count.
    return throttle < 0.0f ? speed < kForwardRoll : speed < -1.0f && throttle <= 0.0f;
}

void ChaseCamera::describe(Schema<ChaseCamera>& s) {
    s.field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("heightDamping", &ChaseCamera::heightDamping)
        .field("rotationDamping", &ChaseCamera::rotationDamping)
        .field("lookAtHeight", &ChaseCamera::lookAtHeight)
        .field("lookBackWhenReversing", &ChaseCamera::lookBackWhenReversing)
        .field("trailerTail", &ChaseCamera::trailerTail);
    s.handler("snap", &ChaseCamera::snap);
}

GameObject* ChaseCamera::findTarget() {
    // The player is searched for only while `target` is null, and the result is kept in `target`.
    if (!target)
        if (Scene* scene = engine().scene())
            target = Ref<GameObject>(scene->findWithTag("Player"));
    return target.get();
}

void ChaseCamera::start() {
    snap();
}

void ChaseCamera::onEnable() {
    placed_ = false; // shown again (a camera switch): start from the resting pose, not a stale one
}

void ChaseCamera::snap() {
    GameObject* t = findTarget();
    if (!t)
        return;
    const auto* v = t->getComponent<VehicleController>();
    reversing_ = lookBackWhenReversing && v && wantsReversingView(*v, reversing_);
    yaw_ = yawOf(t->transform().forward()) + (reversing_ ? glm::pi<float>() : 0.0f);
    // Must come before restingHeight(), which reads the rig's length from `rigOffset_`.
    rigOffset_ = toRigMiddle(*t);
    y_ = restingHeight(*t);
    place(yaw_, y_, *t);
}

glm::vec3 ChaseCamera::toRigMiddle(GameObject& t) const {
    const auto* v = t.getComponent<VehicleController>();
    const Trailer* trailer = v ? v->trailer() : nullptr;
    if (!trailer)
        return glm::vec3(0.0f);
    const Transform& tt = trailer->transform();
    // Half the way from the truck to the trailer's tail. With the trailer's origin 6 m behind the
    // truck and a tail of 7 m, the middle lies 6.5 m back.
    glm::vec3 half = 0.5f * (tt.position() - tt.forward() * trailerTail - t.transform().position());
    half.y = 0.0f;
    return half;
}

float ChaseCamera::rigHalfLength() const {
    return glm::length(glm::vec2(rigOffset_.x, rigOffset_.z));
}

// Higher over a longer rig, so that the view looks down over the trailer and the cab is not
// hidden behind it.
float ChaseCamera::restingHeight(GameObject& t) const {
    // Keeps the slope of height to distance over the added length: 3 m high at 8 m with a half
    // length of 6.5 m lifts by about 2.4 m. The guard avoids dividing by a distance near zero.
    const float lift = distance > 0.1f ? height * rigHalfLength() / distance : 0.0f;
    return t.transform().position().y + height + lift;
}

void ChaseCamera::place(float yaw, float y, GameObject& t) {
    const glm::vec3 focus = t.transform().position() + rigOffset_;
    // Points the way the yaw faces, so subtracting it puts the camera behind the focus. `y` is a
    // world height, not an offset.
    glm::vec3 back(std::sin(yaw), 0.0f, std::cos(yaw));
    glm::vec3 p = focus - back * distance;
    p.y = y;
    transform().setPosition(p);
    transform().lookAt(focus + glm::vec3(0.0f, lookAtHeight, 0.0f));
    placed_ = true;
}

void ChaseCamera::lateUpdate() {
    GameObject* t = findTarget();
    if (!t)
        return;
    if (!placed_) {
        snap();
        return;
    }
    const float dt = engine().deltaTime();
    const auto* v = t->getComponent<VehicleController>();
    reversing_ = lookBackWhenReversing && v && wantsReversingView(*v, reversing_);
    const float ahead = yawOf(t->transform().forward()) + (reversing_ ? glm::pi<float>() : 0.0f);
    yaw_ = dampAngle(yaw_, ahead, rotationDamping, dt);
    // Eased at the same rate as the height, and before it, so the camera's rise follows the eased
    // rig length rather than jumping when a trailer hitches.
    rigOffset_ +=
        (toRigMiddle(*t) - rigOffset_) * (1.0f - std::exp(-std::max(0.0f, heightDamping) * dt));
    y_ = damp(y_, restingHeight(*t), heightDamping, dt);
    place(yaw_, y_, *t);
}

} // namespace hb
