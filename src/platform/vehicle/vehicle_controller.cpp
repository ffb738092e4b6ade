/*
 * Keeps a truck's input, links and pose, and runs its physics step. setInput or holdInput stores
 * throttle, steering and hand brake; fixedUpdate drops stale input, then hands over to drive and
 * burnFuel. The body is looked up on demand and cached, and the wheel list is rebuilt from it at
 * each use. A trailer arrives through the AttachTrailer message and is told to attach itself to
 * this truck.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/trailer.hpp"

namespace hb {

void VehicleController::describe(Schema<VehicleController>& s) {
    s.field("enginePower", &VehicleController::enginePower)
        .field("maxTractiveForce", &VehicleController::maxTractiveForce)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("reverseSpeed", &VehicleController::reverseSpeed)
        .field("brakePower", &VehicleController::brakePower)
        .field("handbrakePower", &VehicleController::handbrakePower)
        .field("engineBraking", &VehicleController::engineBraking)
        .field("launchTime", &VehicleController::launchTime)
        .field("governor", &VehicleController::governor)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("idleRpm", &VehicleController::idleRpm)
        .field("maxRpm", &VehicleController::maxRpm)
        .field("gears", &VehicleController::gears)
        .field("steeringWheels", &VehicleController::steeringWheels)
        .field("drivenWheels", &VehicleController::drivenWheels)
        .field("handbrakeWheels", &VehicleController::handbrakeWheels)
        .field("hitchPoint", &VehicleController::hitchPoint)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("fuelInput", &VehicleController::fuelInput)
        .field("engineRpm", &VehicleController::engineRpm)
        .field("useFuel", &VehicleController::useFuel)
        .field("fuel", &VehicleController::fuel)
        .field("fuelCapacity", &VehicleController::fuelCapacity)
        .field("fuelConsumption", &VehicleController::fuelConsumption)
        .field("benzinmenu", &VehicleController::benzinmenu);
    s.handler("startEngine", &VehicleController::startEngine)
        .handler("engineOff", &VehicleController::engineOff);
    // Hitch points send this name as a plain string, so a rename here has to be made there too.
    s.message("AttachTrailer", &VehicleController::AttachTrailer);
}

VehicleController* VehicleController::current() {
    Engine* e = Engine::current();
    Scene* scene = e ? e->scene() : nullptr;
    if (!scene)
        return nullptr;
    // Several components ask every frame; a scan of the whole scene each time is most of a
    // headless frame. The one found stays the answer while it is shown and enabled.
    static Ref<VehicleController> found;
    VehicleController* v = found.get();
    // The scene check drops a vehicle that belongs to a scene no longer current. A null result
    // isn't kept as an answer: without a vehicle, each call scans again.
    if (v && v->isActiveAndEnabled() && &v->gameObject().scene() == scene)
        return v;
    v = scene->findObjectOfType<VehicleController>();
    found = Ref<VehicleController>(v);
    return v;
}

void VehicleController::setInput(float throttle, float steer, bool handbrake) {
    if (held_)
        return;
    // NaN from a broken control must not reach the physics.
    throttle_ = std::isfinite(throttle) ? std::clamp(throttle, -1.0f, 1.0f) : 0.0f;
    steerInput_ = std::isfinite(steer) ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
    handbrake_ = handbrake;
    inputFrame_ = engine().frameCount();
}

void VehicleController::holdInput(float throttle, float steer, bool handbrake) {
    // Lifted for a moment, or setInput would return early and a second drive command would change
    // nothing.
    held_ = false;
    setInput(throttle, steer, handbrake);
    held_ = true;
}

Rigidbody* VehicleController::body() const {
    Rigidbody* rb = body_.get();
    if (!rb)
        body_ = rb = gameObject().getComponent<Rigidbody>();
    return rb;
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

glm::vec3 VehicleController::hitchWorld() const {
    return transform().transformPoint(hitchPoint);
}

Trailer* VehicleController::trailer() const {
    Trailer* t = trailer_.get();
    // The link has to hold from both ends: a trailer that names another vehicle, or none, reads as
    // null here.
    return t && t->vehicle() == this ? t : nullptr;
}

const std::vector<WheelCollider*>& VehicleController::allWheels() const {
    // Callers share this one buffer: the next call clears it, so use the returned list before
    // asking again. It stays empty without a physics system or a body.
    wheels_.clear();
    PhysicsSystem* s = PhysicsSystem::find();
    if (Rigidbody* rb = body(); s && rb)
        s->wheelsOf(*rb, wheels_);
    return wheels_;
}

void VehicleController::onEnable() {
    // startEngine returns at once while this is set, so one left over from an unfinished start
    // would block later starts.
    starting_ = false;
}

void VehicleController::onDisable() {
    // The wheels stop driving; a disabled truck rolls out on its brakes.
    for (WheelCollider* w : allWheels()) {
        w->motorForce = 0.0f;
        w->brakeForce = brakePower / 4.0f;
    }
}

void VehicleController::fixedUpdate() {
    const float dt = engine().fixedDeltaTime();
    // Input set in frame 10 still serves frame 11 and is cleared in frame 12, since 12 > 11. Held
    // input doesn't expire.
    if (!held_ && engine().frameCount() > inputFrame_ + 1) {
        throttle_ = steerInput_ = 0.0f;
        handbrake_ = false;
    }
    // drive refreshes engineRpm, which burnFuel then charges for; an engine stopped by an empty
    // tank stops pulling from the next step.
    drive(dt);
    burnFuel(dt);
}

void VehicleController::moveToPose(const glm::vec3& position, const glm::quat& rotation) {
    Rigidbody* rb = body();
    Trailer* t = trailer();
    Rigidbody* tb = t ? t->body() : nullptr;
    if (tb) {
        // The trailer keeps its place relative to the truck.
        glm::quat inv = glm::inverse(transform().rotation());
        // Worked out from the truck's old pose, so this block must come before the truck moves. A
        // trailer with offset (0, 0, -5) lands at (5, 0, 0) when the truck goes to (10, 0, 0) with
        // a yaw of 90 degrees.
        glm::vec3 offset = inv * (tb->transform().position() - transform().position());
        glm::quat turn = inv * tb->transform().rotation();
        tb->placeAtRest(position + rotation * offset, glm::normalize(rotation * turn));
    }
    if (rb)
        rb->placeAtRest(position, rotation);
    else
        transform().setPositionAndRotation(position, rotation);
    steerAngle_ = std::clamp(steerAngle_, -maxSteerAngle, maxSteerAngle);
}

void VehicleController::AttachTrailer(Ref<GameObject> other) {
    GameObject* g = other.get();
    if (!g)
        return;
    Trailer* t = g->getComponentInParent<Trailer>();
    // Falls back to a search from the root down, for an object that has no trailer at or above it.
    if (!t)
        t = g->transform().root().gameObject().getComponentInChildren<Trailer>();
    if (t)
        t->attachTo(*this);
}

} // namespace hb
