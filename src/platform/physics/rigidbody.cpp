/*
 * Forwards a component's calls to its body in the physics world. Each call looks the world up
 * afresh through worldOf(), so outside the world setters do nothing to a body and getters return a
 * fallback.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/physics/physics_pose.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {

namespace {
PhysicsWorld* worldOf(const Rigidbody& b) {
    PhysicsSystem* s = PhysicsSystem::find();
    return s && b.inWorld() ? &s->world() : nullptr;
}
} // namespace

void Rigidbody::onEnable() {
    PhysicsSystem::get().addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsSystem* s = PhysicsSystem::find())
        s->removeBody(*this);
}

bool Rigidbody::inWorld() const {
    PhysicsSystem* s = PhysicsSystem::find();
    // The id counts only if the system still owns the generation it came from; an id left from
    // another one is refused.
    return s && id_ && s->owns(generation_);
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = worldOf(*this);
    return w ? w->linearVelocity(id_) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = worldOf(*this);
    return w ? w->angularVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // The world sets both velocities together, so the other one is read back and passed unchanged.
    if (PhysicsWorld* w = worldOf(*this))
        w->setVelocity(id_, v, w->angularVelocity(id_));
}

void Rigidbody::setAngularVelocity(const glm::vec3& a) {
    if (PhysicsWorld* w = worldOf(*this))
        w->setVelocity(id_, w->linearVelocity(id_), a);
}

void Rigidbody::addForce(const glm::vec3& force) {
    if (PhysicsWorld* w = worldOf(*this))
        w->addForce(id_, force, w->centreOfMassWorld(id_));
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
    if (PhysicsWorld* w = worldOf(*this))
        w->addForce(id_, force, worldPoint);
}

glm::vec3 Rigidbody::worldCentreOfMass() const {
    PhysicsWorld* w = worldOf(*this);
    return w ? w->centreOfMassWorld(id_) : transform().position();
}

void Rigidbody::setKinematic(bool on) {
    isKinematic = on;
    if (PhysicsWorld* w = worldOf(*this)) {
        w->setBodyKind(id_, on ? BodyKind::Kinematic : BodyKind::Dynamic);
        // Outside the world only isKinematic changes, and appliedKinematic_ keeps telling what the
        // body last received.
        appliedKinematic_ = on;
    }
}

void Rigidbody::placeAtRest(const glm::vec3& position, const glm::quat& rotation) {
    transform().setPositionAndRotation(position, rotation);
    PhysicsWorld* w = worldOf(*this);
    if (!w)
        return;
    w->setVelocity(id_, glm::vec3(0.0f), glm::vec3(0.0f));
    w->setBodyPose(id_, Pose{position, rotation});
    // Recorded after the transform has changed, so that the stamp covers this move and it does not
    // look like a later one.
    lastPose_ = worldPoseOf(gameObject());
    poseStamp_ = transform().worldChangeStamp();
}

} // namespace hb
