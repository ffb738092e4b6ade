/*
 * An orbit camera kept as two angles, `x` (yaw) and `y` (pitch), plus a distance. start() launches
 * a routine that picks the target after a short wait. From then on each late update reads input
 * into those values, lets the idle swing adjust the yaw, clamps the pitch and only then places the
 * camera. The swing also settles whether the view is reversed, which the focus point depends on,
 * so it has to run before focus().
 */
#include "driving/CameraMove.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

#include <cmath>

namespace hb {

namespace {

// Yaw measured from +z toward +x, the same sense as `x`: facing +z gives 0, facing +x gives 90.
float headingDegrees(const Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

void CameraMove::describe(Schema<CameraMove>& s) {
    s.field("target", &CameraMove::target)
        .field("distance", &CameraMove::distance)
        .field("cameraSpeed", &CameraMove::cameraSpeed)
        .field("xSpeed", &CameraMove::xSpeed)
        .field("ySpeed", &CameraMove::ySpeed)
        .field("pinchSpeed", &CameraMove::pinchSpeed)
        .field("lastDist", &CameraMove::lastDist)
        .field("curDist", &CameraMove::curDist)
        .field("yMinLimit", &CameraMove::yMinLimit)
        .field("yMaxLimit", &CameraMove::yMaxLimit)
        .field("minDistance", &CameraMove::minDistance)
        .field("maxDistance", &CameraMove::maxDistance)
        .field("x", &CameraMove::x)
        .field("y", &CameraMove::y)
        .field("canDrag", &CameraMove::canDrag)
        .field("isGarage", &CameraMove::isGarage)
        .field("newXValue", &CameraMove::newXValue)
        .field("yOffset", &CameraMove::yOffset)
        .field("swingDelay", &CameraMove::swingDelay)
        .field("swingRate", &CameraMove::swingRate)
        .field("trailerTail", &CameraMove::trailerTail);
}

// Takes off or adds at most one full turn before clamping. With limits 10 and 80, 370 becomes 10
// and stays there, while -400 becomes -40 and is raised to 10.
float CameraMove::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraMove::start() {
    startRoutine(create());
}

Routine CameraMove::create() {
    const glm::vec3 e = transform().eulerAngles();
    // The names cross over: `x` is the turn about the vertical axis, `y` the tilt.
    x = e.y;
    y = e.x;
    // The physics has no rotation lock, so a body on the camera is kept from turning by
    // clearing its spin every frame.
    frozenRotation_ = gameObject().getComponent<Rigidbody>() != nullptr;
    co_await wait(0.3);
    if (!isGarage) {
        GameObject* player = gameObject().scene().findWithTag("Player");
        // May be empty if nothing carries the tag; lateUpdate() then leaves the camera where it
        // is.
        target = Ref<GameObject>(player);
    }
    x = newXValue;
}

void CameraMove::lateUpdate() {
    if (frozenRotation_)
        if (Rigidbody* body = body_.on(gameObject()))
            body->setAngularVelocity(glm::vec3(0.0f));
    // swing() and focus() dereference the target unchecked and rely on this test.
    if (!canDrag || !target || !camera_.on(gameObject()))
        return;
    orbit();
}

void CameraMove::orbit() {
    const Input& in = input();
    if (takeInput(in))
        idle_ = 0.0f;
    else
        idle_ += engine().deltaTime();
    swing(engine().deltaTime());
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat r = quatFromEuler({y, x, 0.0f});
    const glm::vec3 p = r * glm::vec3(0.0f, 0.0f, -distance) + focus(engine().deltaTime()) +
                        glm::vec3(0.0f, yOffset, 0.0f);
    // As a whole number clamped to 0 or 1, this is a switch: the default 5 becomes 1 and puts the
    // camera straight at its place, while 0 holds the position and still lets the view turn.
    const float follow = static_cast<float>(std::clamp(cameraSpeed, 0, 1));
    Transform& t = transform();
    t.setPosition(t.position() + (p - t.position()) * follow);
    t.setRotation(r);
}

// Returns whether the player moved the camera this frame, which restarts the idle time that
// swing() waits on.
bool CameraMove::takeInput(const Input& in) {
    if (engine().timeScale() <= 0.0f)
        return false;
    bool moved = false;
    const float scroll = in.getAxis("Mouse ScrollWheel");
    // Zoom is proportional to the present distance: a scroll of 0.1 at distance 1.0 gives 1.1.
    distance += distance * scroll;
    distance = std::clamp(distance, minDistance, maxDistance); // a pinch clamps a frame later
    moved = scroll != 0.0f;

    const int touches = in.touchCount();
    if (touches == 1 && in.getTouch(0).phase == TouchPhase::Moved) {
        const glm::vec2 d = in.getTouch(0).deltaPosition;
        x += d.x * xSpeed * 0.02f;
        y -= d.y * ySpeed * 0.02f;
        moved = true;
    }
    if (touches >= 2 &&
        (in.getTouch(0).phase == TouchPhase::Moved || in.getTouch(1).phase == TouchPhase::Moved)) {
        const Touch& a = in.getTouch(0);
        const Touch& b = in.getTouch(1);
        curDist = glm::distance(a.position, b.position);
        // The size of the step comes from how differently the two fingers moved, so a pair sliding
        // together gives 0 and does not zoom. The sign comes from comparing their gap with the one
        // last recorded.
        const float d = glm::distance(a.deltaPosition, b.deltaPosition) * pinchSpeed / 10.0f;
        if (curDist > lastDist)
            distance += d;
        else
            distance -= d;
        lastDist = curDist;
        moved = true;
    }
    if (touches == 2) {
        x += in.getAxis("Mouse X") * xSpeed * 0.02f;
        y -= in.getAxis("Mouse Y") * ySpeed * 0.02f;
    }
    return moved;
}

void CameraMove::swing(float dt) {
    if (isGarage) // the showroom is looked round at leisure
        return;
    const VehicleController* v = truck_.on(*target);
    const bool reversing = v && wantsReversingView(*v, reversing_);
    if (reversing != reversing_) {
        reversing_ = reversing;
        // Raising the idle time to the delay lets the test below pass in this same frame. A later
        // drag still sets it back to 0 and holds the swing off.
        idle_ = std::max(idle_, swingDelay); // a gear change swings at once
    }
    if (swingDelay <= 0.0f || idle_ < swingDelay)
        return;
    const float wanted = headingDegrees(target->transform()) + (reversing_ ? 180.0f : 0.0f);
    // `x` is never wrapped during play, so the difference is reduced to the shorter way round:
    // from 10 to a wanted 350 it is -20, not 340.
    const float delta = std::remainder(wanted - x, 360.0f);
    // The exponential keeps the pace independent of the frame rate. At rate 2.5 a frame of 0.02 s
    // closes about 4.9% of the gap.
    x += delta * (1.0f - std::exp(-std::max(0.0f, swingRate) * dt));
}

glm::vec3 CameraMove::focus(float dt) {
    const glm::vec3 truck = target->transform().position();
    const VehicleController* v = isGarage ? nullptr : truck_.on(*target);
    Trailer* trailer = v ? v->trailer() : nullptr;
    const float wanted = reversing_ && trailer ? 1.0f : 0.0f;
    // Eased even with no trailer, so the blend keeps sinking toward 0 and a trailer hitched later
    // does not make the view jump.
    tailBlend_ += (wanted - tailBlend_) * (1.0f - std::exp(-std::max(0.0f, swingRate) * dt));
    if (!trailer)
        return truck;
    // Between the cab and the trailer's tail, so that both ends of the rig stay in view.
    const Transform& tt = trailer->transform();
    const glm::vec3 tail = tt.position() - tt.forward() * trailerTail;
    // The half stops a full blend midway: with the tail 12 m behind the truck, the focus settles 6
    // m behind it.
    return truck + tailBlend_ * 0.5f * (tail - truck);
}

} // namespace hb
