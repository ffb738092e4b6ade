/*
 * Ties a character capsule to a scene object. Enabling builds the capsule from the component's
 * fields and binds its collider to this component; each simpleMove runs the capsule and copies its
 * position back to the transform. The physics world can be replaced in the meantime, so the
 * generation noted at creation is checked before the capsule's world is used.
 */
#include "platform/physics/character_mover.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_pose.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {

CharacterMover::CharacterMover() {
    // Half the default height, which puts the object's origin at the feet.
    center = glm::vec3(0.0f, 0.9f, 0.0f);
}
CharacterMover::~CharacterMover() = default;

void CharacterMover::onEnable() {
    PhysicsSystem& s = PhysicsSystem::get();
    CharacterDesc d;
    d.radius = radius;
    d.height = height;
    d.center = center;
    d.skinWidth = skinWidth;
    d.slopeLimit = slopeLimit;
    d.layer = gameObject().layer();
    // The capsule copies these settings, so later changes to the fields take effect only at the
    // next enable.
    capsule_ = std::make_unique<CharacterCapsule>(s.world(), worldPoseOf(gameObject()), d);
    capsuleGeneration_ = s.generation();
    s.bindExternal(capsule_->collider(), *this);
    placed_ = transform().position();
}

void CharacterMover::onDisable() {
    PhysicsSystem* s = PhysicsSystem::find();
    if (!capsule_)
        return;
    // Unbinding needs the collider id, so it comes before the reset that destroys the capsule and
    // its body.
    if (s && s->owns(capsuleGeneration_))
        s->unbindExternal(capsule_->collider());
    else
        capsule_->abandon(); // its world went with the last scene
    capsule_.reset();
}

MoveResult CharacterMover::simpleMove(const glm::vec3& velocity) {
    PhysicsSystem* s = PhysicsSystem::find();
    if (!capsule_ || !s || !s->owns(capsuleGeneration_))
        return {};
    Transform& t = transform();
    // The game put the object somewhere else since the last move: start from there.
    if (t.position() != placed_)
        capsule_->place(worldPoseOf(gameObject()));
    MoveResult r = capsule_->move(velocity, engine().deltaTime());
    t.setPosition(capsule_->pose().position);
    // Read back from the transform, not the capsule, so that rounding in between does not look
    // like a move by the game.
    placed_ = t.position();
    grounded_ = r.grounded;
    return r;
}

} // namespace hb
