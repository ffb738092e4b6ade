/*
 * Ties a wheel component to the raycast wheel that the physics steps for it. Enabling and
 * disabling register it with PhysicsSystem, and desc() packs its tuning into a WheelDesc. Results
 * are read through state(), which looks up the body's WheelSet on each call and picks this wheel
 * by index_; when that lookup fails, its readers return 0, false or null.
 */
#include "platform/physics/wheel_collider.hpp"

#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void WheelCollider::onEnable() {
    PhysicsSystem::get().addWheel(*this);
}

void WheelCollider::onDisable() {
    // find() may return null, and then there is nothing to remove the wheel from.
    if (PhysicsSystem* s = PhysicsSystem::find())
        s->removeWheel(*this);
}

WheelDesc WheelCollider::desc(const glm::vec3& positionInBody) const {
    WheelDesc d;
    d.position = positionInBody;
    d.radius = radius;
    d.suspensionRest = suspensionDistance;
    d.suspensionTravel = suspensionTravel;
    d.stiffness = spring;
    d.damping = damper;
    d.grip = grip;
    d.rollingResistance = rollingResistance;
    d.rollInfluence = rollInfluence;
    return d;
}

const WheelState* WheelCollider::state() const {
    PhysicsSystem* s = PhysicsSystem::find();
    // body_ is dereferenced only after owns() has accepted generation_; index_ is then checked
    // against the set's current size.
    if (!s || !registered_ || !body_ || !s->owns(generation_))
        return nullptr;
    WheelSet* set = s->wheelSetOf(*body_);
    if (!set || index_ >= set->size())
        return nullptr;
    return &set->state(index_);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return state() ? body_ : nullptr;
}

glm::vec3 WheelCollider::positionInBody() const {
    PhysicsSystem* s = PhysicsSystem::find();
    WheelSet* set =
        s && registered_ && body_ && s->owns(generation_) ? s->wheelSetOf(*body_) : nullptr;
    if (set && index_ < set->size())
        return set->desc(index_).position;
    return transform().position();
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // Cleared first, so a caller that reuses one hit does not read an earlier contact after a
    // false return.
    hit = WheelHit{};
    const WheelState* st = state();
    if (!st || !st->grounded)
        return false;
    hit.collider = PhysicsSystem::get().colliderFor(st->collider);
    hit.point = st->point;
    hit.normal = st->normal;
    hit.sidewaysSlip = st->sidewaysSlip;
    hit.forwardSlip = st->forwardSlip;
    hit.force = st->load;
    return true;
}

bool WheelCollider::isGrounded() const {
    const WheelState* st = state();
    return st && st->grounded;
}

float WheelCollider::sidewaysSlip() const {
    const WheelState* st = state();
    return st && st->grounded ? st->sidewaysSlip : 0.0f;
}

Collider* WheelCollider::touchedCollider() const {
    WheelHit hit;
    return getGroundHit(hit) ? hit.collider : nullptr;
}

float WheelCollider::rollSpeed() const {
    const WheelState* st = state();
    return st ? st->rollSpeed : 0.0f;
}

float WheelCollider::rpm() const {
    // At 10 m/s a 0.5 m radius gives 10 / 3.14 * 60, about 191 rpm; the 0.01 floor prevents a
    // division by zero.
    return rollSpeed() / (2.0f * 3.14159265f * std::max(radius, 0.01f)) * 60.0f;
}

} // namespace hb
