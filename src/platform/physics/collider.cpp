/*
 * Registers a collider with the physics system while it is enabled and answers from the state that
 * system keeps in it.
 */
#include "platform/physics/collider.hpp"

#include "platform/physics/physics_system.hpp"

namespace hb {

void Collider::onEnable() {
    PhysicsSystem::get().addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* s = PhysicsSystem::find())
        s->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsSystem* s = PhysicsSystem::find();
    // The stored pointer counts only while the id is set and its world is still the current one;
    // otherwise it may dangle.
    return s && id_ && s->owns(generation_) ? body_ : nullptr;
}

void Collider::refresh() {
    if (PhysicsSystem* s = PhysicsSystem::find())
        s->syncTransforms();
}

} // namespace hb
