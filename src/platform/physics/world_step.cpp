#include "platform/physics/bt_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_wheels.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

void PhysicsWorld::step(float dt, bool trackContacts) {
    detail::WorldState& s = *s_;
    s.restoreWanted();
    // Triggers on moving bodies take the pose their body starts the step with, the same
    // pose Bullet tests the body's own colliders at.
    for (detail::BodyRec* b : s.live) {
        if (b->followers)
            s.syncFollowers(*b);
        if (!trackContacts)
            continue;
        b->stepLinear = toGlm(b->rigid->getLinearVelocity());
        b->stepAngular = toGlm(b->rigid->getAngularVelocity());
    }
    for (detail::BodyRec* b : s.live) {
        if (!b->wheels)
            continue;
        if (b->rigid && b->desc.kind == BodyKind::Dynamic)
            b->wheels->update(*this, dt);
        else
            b->wheels->idle();
    }
    // One substep of exactly dt: no accumulator, no interpolated poses.
    s.world->stepSimulation(dt, 1, dt);
    for (detail::BodyRec* b : s.live)
        if (b->wheels && b->rigid && b->desc.kind == BodyKind::Dynamic)
            b->wheels->measure(*this, dt);
    ++s.steps;
    if (trackContacts)
        s.tracker.update(s.dispatcher, s.steps, s.objectChanges, s.events);
    s.countRest();
}

} // namespace hb
