/*
 * Couples a trailer to a vehicle with a physics joint and sets its wheel brakes each fixed step.
 * attachTo() checks the pair, seats the trailer, creates the joint and links both objects;
 * detach() undoes the links and may be called at any time. Being hitched is decided by
 * jointAlive(), not by the stored reference, so vehicle() reads null as soon as the joint is gone.
 * fixedUpdate() notices such a loss and clears up through detach().
 */
#include "platform/vehicle/trailer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug_log.hpp"
#include "platform/physics/hitch_joint.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

Rigidbody* Trailer::body() const {
    Rigidbody* rb = body_.get();
    if (!rb)
        body_ = rb = gameObject().getComponent<Rigidbody>();
    return rb;
}

glm::vec3 Trailer::kingpinWorld() const {
    return transform().transformPoint(kingpin);
}

bool Trailer::jointAlive() const {
    PhysicsSystem* s = PhysicsSystem::find();
    // The id is looked up only while the physics system still owns the generation it was created
    // in; an id from an earlier one could mean nothing or another joint.
    return joint_ && s && s->owns(jointGeneration_) && s->world().hasJoint(joint_);
}

bool Trailer::attached() const {
    return vehicle() != nullptr;
}

VehicleController* Trailer::vehicle() const {
    return jointAlive() ? vehicle_.get() : nullptr;
}

float Trailer::hitchAngle() const {
    VehicleController* v = vehicle();
    if (!v)
        return 0.0f;
    glm::vec3 f = transform().forward();
    // The trailer's forward split along the truck's right and forward axes: parts of 0.5 and 0.87
    // give about 30 degrees.
    float yaw =
        std::atan2(glm::dot(f, v->transform().right()), glm::dot(f, v->transform().forward()));
    return glm::degrees(yaw);
}

void Trailer::AttachTrailer(Ref<GameObject> other) {
    GameObject* g = other.get();
    if (!g)
        return;
    if (VehicleController* v = g->getComponentInParent<VehicleController>())
        attachTo(*v);
}

bool Trailer::attachTo(VehicleController& v) {
    // Already hitched to this vehicle: nothing moves, but attached() is still called.
    if (vehicle() == &v) {
        attached(v);
        return true;
    }
    Rigidbody* mine = body();
    Rigidbody* theirs = v.body();
    if (!mine || !theirs || !mine->inWorld() || !theirs->inWorld() || !isActiveAndEnabled())
        return false;
    const glm::vec3 hitch = v.hitchWorld();
    if (glm::length(kingpinWorld() - hitch) > attachDistance) {
        logLine("trailer '" + gameObject().name() + "' is too far from '" + v.gameObject().name() +
                "' to hitch");
        return false;
    }
    // Comes after the checks, so a refused request leaves an existing hitch in place.
    detach();
    // Seat the kingpin on the fifth wheel, level with the tractor, at the same heading
    // (within the swing the joint allows).
    Transform& truck = v.transform();
    glm::vec3 f = transform().forward();
    float yaw = std::atan2(glm::dot(f, truck.right()), glm::dot(f, truck.forward()));
    // Stays two degrees inside the joint's limit, so the joint does not start at its stop: a limit
    // of 75 allows 73. The floor of zero keeps the clamp bounds in order.
    float room = glm::radians(std::max(yawLimit - 2.0f, 0.0f));
    yaw = std::clamp(yaw, -room, room);
    glm::quat rotation = glm::normalize(truck.rotation() * glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    glm::vec3 velocity = theirs->velocity();
    // The origin is set back by the turned kingpin, which lands the kingpin exactly on the hitch.
    mine->placeAtRest(hitch - rotation * kingpin, rotation);
    // Must follow placeAtRest(). Matching the truck's velocity keeps a moving truck from being
    // jerked by a standing trailer.
    mine->setVelocity(velocity);

    PhysicsSystem& sys = PhysicsSystem::get();
    HitchDesc h;
    h.a = theirs->physicsId();
    // Both anchors are in the space of their own body.
    h.anchorA = v.hitchPoint;
    h.b = mine->physicsId();
    h.anchorB = kingpin;
    h.yawLimit = yawLimit;
    h.pitchLimit = pitchLimit;
    h.rollLimit = rollLimit;
    joint_ = sys.world().createHitch(h);
    jointGeneration_ = sys.generation();
    if (!joint_)
        return false;
    // Linked only once the joint exists, and before attached(), so an override already sees the
    // pair as hitched.
    vehicle_ = &v;
    v.trailer_ = this;
    attached(v);
    return true;
}

void Trailer::detach() {
    PhysicsSystem* s = PhysicsSystem::find();
    // Read before the fields are cleared, so a second detach() does not report again.
    const bool was = joint_ && vehicle_;
    if (joint_ && s && s->owns(jointGeneration_))
        s->world().destroyJoint(joint_);
    joint_ = {};
    // The vehicle's link is cleared only if it still names this trailer; it may have taken
    // another.
    if (VehicleController* v = vehicle_.get())
        if (v->trailer_.get() == this)
            v->trailer_.reset();
    vehicle_.reset();
    // Called last, so an override finds the trailer fully unhitched and may hitch it again.
    if (was)
        detached();
}

void Trailer::onDisable() {
    detach();
}

void Trailer::fixedUpdate() {
    if (joint_ && !jointAlive())
        detach(); // a body of the pair left the world
    Rigidbody* mine = body();
    if (!mine)
        return;
    VehicleController* v = vehicle();
    Rigidbody* theirs = v ? v->body() : nullptr;
    PhysicsSystem& sys = PhysicsSystem::get();
    // The wheels of each look through the other at the coupling.
    if (WheelSet* set = sys.wheelSetOf(*mine))
        set->setIgnoredBody(theirs ? theirs->physicsId() : BodyId{});
    if (theirs)
        if (WheelSet* set = sys.wheelSetOf(*theirs))
            set->setIgnoredBody(mine->physicsId());

    sys.wheelsOf(*mine, wheels_);
    if (wheels_.empty())
        return;
    // The force is shared equally: at a brake level of 0.5, 45000 N over six wheels gives 3750 N
    // each. Unhitched, the parking brake is applied instead.
    float total = v ? v->brakeLevel() * brakePower : parkingBrake;
    for (WheelCollider* w : wheels_) {
        w->motorForce = 0.0f;
        w->steerAngle = 0.0f;
        w->brakeForce = total / static_cast<float>(wheels_.size());
    }
}

void Trailer::moveToPose(const glm::vec3& position, const glm::quat& rotation) {
    Rigidbody* mine = body();
    if (VehicleController* v = vehicle()) {
        // Move the tractor so that the trailer ends where asked.
        glm::quat inv = glm::inverse(transform().rotation());
        // The tractor's pose in the trailer's space, applied again at the new pose, keeps the
        // hitch angle. A tractor 5 m ahead along +z ends 5 m along +x when the trailer is turned
        // from heading 0 to 90 degrees.
        glm::vec3 offset = inv * (v->transform().position() - transform().position());
        glm::quat turn = inv * v->transform().rotation();
        v->moveToPose(position + rotation * offset, glm::normalize(rotation * turn));
        return;
    }
    if (mine)
        mine->placeAtRest(position, rotation);
    else
        transform().setPositionAndRotation(position, rotation);
}

} // namespace hb
