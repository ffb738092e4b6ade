/*
 * Attaches wheel sets and hitch joints to rigid bodies and takes them off again. Bullet's world
 * holds plain pointers to the constraints while the WheelSet or JointRec owns them, so each is
 * removed from the world before its owner is freed. Bodies are unparked before a constraint is
 * added, because a parked body is outside Bullet's per-step arrays.
 */
#include "platform/physics/bt_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/tyre_constraint.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

WheelSet* PhysicsWorld::attachWheels(BodyId id, const std::vector<WheelDesc>& wheels) {
    detail::BodyRec* b = body(id);
    if (!b || !b->rigid)
        return nullptr;
    s_->unpark(*b);
    // A body has one wheel set at most: attaching again replaces the old one, and pointers to it
    // from earlier calls dangle.
    detachWheels(id);
    b->wheels = std::make_unique<WheelSet>(id, wheels);
    auto tyres = std::make_unique<TyreConstraint>(*b->rigid);
    s_->world->addConstraint(tyres.get(), false);
    b->wheels->setConstraint(std::move(tyres));
    return b->wheels.get();
}

WheelSet* PhysicsWorld::wheels(BodyId id) {
    detail::BodyRec* b = body(id);
    return b ? b->wheels.get() : nullptr;
}

void PhysicsWorld::detachWheels(BodyId id) {
    detail::BodyRec* b = body(id);
    if (!b || !b->wheels)
        return;
    if (b->wheels->constraint())
        s_->world->removeConstraint(b->wheels->constraint());
    b->wheels.reset();
}

JointId PhysicsWorld::createHitch(const HitchDesc& d) {
    detail::BodyRec* a = body(d.a);
    detail::BodyRec* b = body(d.b);
    if (!a || !b || a == b || !a->rigid || !b->rigid)
        return {};
    s_->unpark(*a);
    s_->unpark(*b);
    auto rec = std::make_unique<detail::JointRec>();
    // An id is the slot index plus one, which leaves 0 for "no joint". Destroyed joints leave a
    // null slot behind, so the vector does not shrink and ids are not reused.
    rec->id = JointId{static_cast<uint32_t>(s_->joints.size() + 1)};
    rec->a = d.a;
    rec->b = d.b;
    rec->anchorA = d.anchorA;
    rec->anchorB = d.anchorB;
    // Anchors arrive in the body's frame, but Bullet's body origin is the centre of mass: anchor
    // (0, 1, 3) with com (0, 0.5, 0) becomes (0, 0.5, 3).
    rec->hitch = std::make_unique<HitchJoint>(*a->rigid, d.anchorA - a->com, *b->rigid,
                                              d.anchorB - b->com, d);
    // The two bodies overlap at the coupling; the limits keep them apart elsewhere.
    s_->world->addConstraint(&rec->hitch->constraint(), true);
    a->rigid->activate(true);
    b->rigid->activate(true);
    JointId id = rec->id;
    s_->joints.push_back(std::move(rec));
    return id;
}

void PhysicsWorld::destroyJoint(JointId id) {
    if (id.value == 0 || id.value > s_->joints.size())
        return;
    auto& rec = s_->joints[id.value - 1];
    if (!rec)
        return;
    s_->world->removeConstraint(&rec->hitch->constraint());
    // Wake both sides, or a sleeping body would stay hanging where the joint had held it.
    if (auto* a = rigidBody(rec->a))
        a->activate(true);
    if (auto* b = rigidBody(rec->b))
        b->activate(true);
    rec.reset();
}

bool PhysicsWorld::hasJoint(JointId id) const {
    return id.value != 0 && id.value <= s_->joints.size() && s_->joints[id.value - 1] != nullptr;
}

float PhysicsWorld::hitchYaw(JointId id) const {
    if (!hasJoint(id))
        return 0.0f;
    return s_->joints[id.value - 1]->hitch->yaw();
}

} // namespace hb
