/*
 * Resolves the ids the game holds to records in WorldState and acts on bodies through them. An id
 * that names no body makes a setter do nothing and a getter answer with a neutral value, such as
 * zero or the identity pose. Kind, mass and centre of mass are written to the body's description
 * and followed by a rebuild, while velocities and forces go straight to the Bullet body.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

using detail::BodyRec;
using detail::ColliderRec;

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<detail::WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyRec* PhysicsWorld::body(BodyId id) const {
    return s_->body(id);
}
ColliderRec* PhysicsWorld::collider(ColliderId id) const {
    return s_->collider(id);
}

// Ids are slot numbers plus one, so the first body gets 1. destroyBody empties a slot but keeps
// it: after making two bodies and destroying one, the next id is still 3.
BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    auto rec = std::make_unique<BodyRec>();
    rec->id = BodyId{static_cast<uint32_t>(s_->bodies.size() + 1)};
    rec->desc = desc;
    rec->desc.pose.rotation = glm::normalize(desc.pose.rotation);
    rec->pose = rec->desc.pose;
    // Queries get from a Bullet object back to its body through this pointer. The unique_ptr keeps
    // the record's address fixed while the vector grows.
    rec->info.body = rec.get();
    BodyRec& b = *rec;
    s_->bodies.push_back(std::move(rec));
    if (b.moving())
        s_->live.push_back(&b);
    s_->rebuildBody(b);
    return b.id;
}

// Joints and wheels go first, then the Bullet object, then the collider records. The body's slot
// is emptied last because the loops still read its collider list. A second call with the same id
// does nothing.
void PhysicsWorld::destroyBody(BodyId id) {
    BodyRec* b = body(id);
    if (!b)
        return;
    for (auto& j : s_->joints)
        if (j && (j->a == id || j->b == id))
            destroyJoint(j->id);
    detachWheels(id);
    s_->unpark(*b);
    for (ColliderRec* c : b->colliders) {
        s_->colliderGone(*c);
        s_->dropStandalone(*c);
    }
    if (b->rigid)
        s_->removeObject(b->rigid.get());
    // A Bullet body holds a plain pointer to its shape, so it is freed before the compound.
    b->rigid.reset();
    b->compound.reset();
    for (ColliderRec* c : b->colliders)
        s_->colliders[c->id.value - 1].reset();
    std::erase(s_->live, b);
    s_->bodies[id.value - 1].reset();
}

bool PhysicsWorld::hasBody(BodyId id) const {
    return body(id) != nullptr;
}

BodyKind PhysicsWorld::bodyKind(BodyId id) const {
    BodyRec* b = body(id);
    return b ? b->desc.kind : BodyKind::Static;
}

// Static is refused both as the old and the new kind, so membership of the live list, settled in
// createBody, never has to change here.
void PhysicsWorld::setBodyKind(BodyId id, BodyKind kind) {
    BodyRec* b = body(id);
    if (!b || !b->moving() || kind == BodyKind::Static || b->desc.kind == kind)
        return;
    b->desc.kind = kind;
    s_->rebuildBody(*b);
}

uint64_t PhysicsWorld::bodyUser(BodyId id) const {
    BodyRec* b = body(id);
    return b ? b->desc.user : 0;
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
    BodyRec* b = body(id);
    return b ? s_->bodyPose(*b) : Pose{};
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    // The final true marks a teleport; moveKinematic passes false so that the change counts as
    // motion.
    if (BodyRec* b = body(id))
        s_->setBodyPose(*b, Pose{pose.position, glm::normalize(pose.rotation)}, true);
}

void PhysicsWorld::moveKinematic(BodyId id, const Pose& target) {
    BodyRec* b = body(id);
    if (!b || b->desc.kind != BodyKind::Kinematic)
        return;
    // Bullet derives the kinematic velocity from the last step's pose to this one.
    s_->setBodyPose(*b, Pose{target.position, glm::normalize(target.rotation)}, false);
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    BodyRec* b = body(id);
    return b && b->rigid ? toGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    BodyRec* b = body(id);
    return b && b->rigid ? toGlm(b->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

// Forces gathered since the last step are dropped: an addForce before this call is lost, one after
// it counts. Bullet keeps the interpolation velocities separately, so they are set too.
void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& linear, const glm::vec3& angular) {
    BodyRec* b = body(id);
    if (!b || !b->rigid || b->desc.kind != BodyKind::Dynamic)
        return;
    s_->unpark(*b);
    b->rigid->setLinearVelocity(toBt(linear));
    b->rigid->setAngularVelocity(toBt(angular));
    b->rigid->setInterpolationLinearVelocity(toBt(linear));
    b->rigid->setInterpolationAngularVelocity(toBt(angular));
    b->rigid->clearForces();
    b->rigid->activate(true);
}

// Adds the spin crossed with the arm from the centre of mass: velocity (1, 0, 0), spin (0, 2, 0)
// and arm (0, 0, 3) give (7, 0, 0).
glm::vec3 PhysicsWorld::pointVelocity(BodyId id, const glm::vec3& p) const {
    BodyRec* b = body(id);
    if (!b || !b->rigid)
        return glm::vec3(0.0f);
    return toGlm(b->rigid->getVelocityInLocalPoint(toBt(p) - b->rigid->getCenterOfMassPosition()));
}

glm::vec3 PhysicsWorld::centreOfMassWorld(BodyId id) const {
    BodyRec* b = body(id);
    if (!b)
        return glm::vec3(0.0f);
    return s_->bodyPose(*b).apply(b->com);
}

// A dynamic body described with mass 0 reports 0.0001, as Bullet takes zero mass to mean
// immovable.
float PhysicsWorld::mass(BodyId id) const {
    BodyRec* b = body(id);
    return b && b->desc.kind == BodyKind::Dynamic ? std::max(b->desc.mass, 1e-4f) : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float kg) {
    BodyRec* b = body(id);
    if (!b || b->desc.mass == kg)
        return;
    b->desc.mass = kg;
    s_->rebuildBody(*b);
}

void PhysicsWorld::setCentreOfMass(BodyId id, std::optional<glm::vec3> local) {
    BodyRec* b = body(id);
    if (!b)
        return;
    b->desc.automaticCentreOfMass = !local.has_value();
    if (local)
        b->desc.centreOfMass = *local;
    s_->rebuildBody(*b);
}

void PhysicsWorld::setDrag(BodyId id, float linear, float angular) {
    BodyRec* b = body(id);
    if (!b)
        return;
    b->desc.linearDrag = linear;
    b->desc.angularDrag = angular;
    s_->applyDrag(*b);
}

void PhysicsWorld::addForce(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint) {
    BodyRec* b = body(id);
    if (!b || !b->rigid || b->desc.kind != BodyKind::Dynamic)
        return;
    s_->unpark(*b);
    // Bullet wants the point relative to the centre of mass. A force of (0, 10, 0) applied 2 m
    // along x from it adds a torque of (0, 0, 20).
    b->rigid->applyForce(toBt(force), toBt(worldPoint) - b->rigid->getCenterOfMassPosition());
}

void PhysicsWorld::wake(BodyId id) {
    BodyRec* b = body(id);
    if (!b || !b->rigid)
        return;
    s_->unpark(*b);
    b->rigid->activate(true);
}

bool PhysicsWorld::bodyAsleep(BodyId id) const {
    BodyRec* b = body(id);
    return b && b->rigid && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

// The search needs the tracker's pairs sorted, with the lower id first in each, so touching(7, 3)
// looks up {3, 7}.
bool PhysicsWorld::touching(ColliderId a, ColliderId b) const {
    const ColliderPair pair = a < b ? ColliderPair{a, b} : ColliderPair{b, a};
    const std::vector<ColliderPair>& pairs = s_->tracker.solidPairs();
    return std::binary_search(pairs.begin(), pairs.end(), pair);
}

const StepEvents& PhysicsWorld::events() const {
    return s_->events;
}
std::vector<ColliderPair> PhysicsWorld::takePendingExits() {
    return s_->tracker.takePendingExits();
}
std::vector<std::pair<BodyId, bool>> PhysicsWorld::takeParkChanges() {
    std::vector<std::pair<BodyId, bool>> out;
    out.swap(s_->parkLog);
    return out;
}
bool PhysicsWorld::bodyParked(BodyId id) const {
    BodyRec* b = body(id);
    return b && b->parked;
}
uint64_t PhysicsWorld::stepCount() const {
    return s_->steps;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return *s_->world;
}

btRigidBody* PhysicsWorld::rigidBody(BodyId id) const {
    BodyRec* b = body(id);
    return b ? b->rigid.get() : nullptr;
}

// An object with a collider of its own ignores the child index. Otherwise the index selects from
// the body's children, which must be in the compound's order; -1 or an index past the end gives
// none.
ColliderId PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    const detail::ObjectInfo* info = detail::infoOf(object);
    if (!info)
        return {};
    if (info->collider)
        return info->collider->id;
    const auto& ch = info->body->children;
    if (childIndex < 0 || childIndex >= static_cast<int>(ch.size()))
        return {};
    return ch[static_cast<size_t>(childIndex)]->id;
}

// Judges the object as a whole, so a compound passes or fails as one. One shared layer bit is
// enough: bits 0100 pass a mask of 0110.
bool PhysicsWorld::passesFilter(const btCollisionObject* object, const QueryFilter& f) const {
    const detail::ObjectInfo* info = detail::infoOf(object);
    if (!info)
        return false;
    BodyId id = info->body->id;
    if ((f.ignoreBody && id == f.ignoreBody) || (f.ignoreBody2 && id == f.ignoreBody2))
        return false;
    if (info->trigger && !f.hitTriggers)
        return false;
    return (info->layerBits & f.layerMask) != 0;
}

} // namespace hb
