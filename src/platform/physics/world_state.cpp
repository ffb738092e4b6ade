#include "platform/physics/world_state.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/tyre_constraint.hpp"

namespace hb::detail {

namespace {

// Child pairs inside compounds: each collider shape carries its world's layer matrix and
// its layer, so a body's colliders can sit on different layers.
bool childShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* m = static_cast<const LayerMatrix*>(s0->getUserPointer());
    if (!m)
        m = static_cast<const LayerMatrix*>(s1->getUserPointer());
    int l0 = s0->getUserIndex2(), l1 = s1->getUserIndex2();
    if (!m || l0 < 0 || l1 < 0)
        return true;
    return m->collides(l0, l1);
}

} // namespace

ObjectInfo* infoOf(const btCollisionObject* o) {
    return o ? static_cast<ObjectInfo*>(o->getUserPointer()) : nullptr;
}

bool ColliderRec::standalone() const {
    return desc.isTrigger || !body->moving();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectInfo* a = infoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b)
        return false;
    if (a->body == b->body)
        return false;
    if (!(a->collideMask & b->layerBits) || !(b->collideMask & a->layerBits))
        return false;
    BodyKind ka = a->body->desc.kind, kb = b->body->desc.kind;
    const bool meets = (a->trigger || b->trigger)
                           ? ka != BodyKind::Static || kb != BodyKind::Static
                           : ka == BodyKind::Dynamic || kb == BodyKind::Dynamic;
    if (meets && (a->body->parked || b->body->parked))
        state_.meet(*static_cast<btCollisionObject*>(p0->m_clientObject),
                    *static_cast<btCollisionObject*>(p1->m_clientObject));
    return meets;
}

WorldState::WorldState() {
    gCompoundChildShapePairCallback = childShapesMeet;
    gCompoundCompoundChildShapePairCallback = childShapesMeet;
    world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->beforeIslands = [this] { restoreWanted(); };
    world->setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects sleep and are re-boxed only when the game moves them.
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_numIterations = 20; // the kingpin between two heavy bodies needs them
    // Two cached friction directions per contact: with one, resting boxes slowly twist.
    info.m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    info.m_splitImpulse = 1;
    // No synchronisation of motion states: poses are read straight from the bodies.
    world->setSynchronizeAllMotionStates(false);
}

WorldState::~WorldState() {
    unparkAll();
    for (auto& j : joints)
        if (j)
            world->removeConstraint(&j->hitch->constraint());
    for (auto& b : bodies)
        if (b && b->wheels && b->wheels->constraint())
            world->removeConstraint(b->wheels->constraint());
    for (auto& c : colliders)
        if (c && c->object && c->object->getBroadphaseHandle())
            world->removeCollisionObject(c->object.get());
    for (auto& b : bodies)
        if (b && b->rigid && b->rigid->getBroadphaseHandle())
            world->removeRigidBody(b->rigid.get());
    joints.clear();
    bodies.clear(); // before colliders: compounds point at collider shapes
    colliders.clear();
    world.reset();
}

BodyRec* WorldState::body(BodyId id) const {
    if (id.value == 0 || id.value > bodies.size())
        return nullptr;
    return bodies[id.value - 1].get();
}

ColliderRec* WorldState::collider(ColliderId id) const {
    if (id.value == 0 || id.value > colliders.size())
        return nullptr;
    return colliders[id.value - 1].get();
}

void WorldState::refreshInfo(ObjectInfo& info, const std::vector<ColliderRec*>& carried) const {
    info.layerBits = 0;
    info.collideMask = 0;
    for (const ColliderRec* c : carried) {
        info.layerBits |= 1u << c->desc.layer;
        info.collideMask |= layers.row(c->desc.layer);
    }
}

void WorldState::addObject(btCollisionObject* o, ObjectInfo& info) {
    ++objectChanges;
    o->setUserPointer(&info);
    if (auto* rb = btRigidBody::upcast(o))
        world->addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    else
        world->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void WorldState::removeObject(btCollisionObject* o) {
    if (!o || !o->getBroadphaseHandle())
        return;
    if (ObjectInfo* info = infoOf(o); info && !info->collider && info->body->parked)
        unpark(*info->body);
    ++objectChanges;
    if (auto* rb = btRigidBody::upcast(o))
        world->removeRigidBody(rb);
    else
        world->removeCollisionObject(o);
}

bool WorldState::colliderLive(const ColliderRec& c) const {
    return c.desc.enabled && c.shape.shape != nullptr &&
           !(c.body->moving() && !c.desc.isTrigger && c.desc.shape.type == ShapeType::Mesh);
}

void WorldState::colliderGone(ColliderRec& c) {
    tracker.forget(c.id);
}

Pose WorldState::bodyPose(const BodyRec& b) const {
    if (!b.rigid)
        return b.pose;
    const btTransform& t = b.rigid->getWorldTransform();
    BodyRec::PoseMemo& memo = b.poseMemo;
    if (memo.valid && std::memcmp(&memo.from, &t, sizeof t) == 0 &&
        std::memcmp(&memo.com, &b.com, sizeof b.com) == 0)
        return memo.pose;
    Pose com = toPose(t);
    memo.pose = com * Pose{-b.com, glm::quat(1, 0, 0, 0)};
    memo.from = t;
    memo.com = b.com;
    memo.valid = true;
    return memo.pose;
}

void WorldState::placeStandalone(ColliderRec& c) const {
    if (!c.object)
        return;
    c.body->followersPlaced = false;
    placeStandalone(c, bodyPose(*c.body));
}

void WorldState::placeStandalone(ColliderRec& c, const Pose& bodyPose) const {
    c.object->setWorldTransform(toBt(bodyPose * c.desc.local));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    if (c.object->getBroadphaseHandle())
        world->updateSingleAabb(c.object.get());
}

// A body that has not moved since (to the bit) leaves its followers where they are: their
// boxes would come out the same, and as they never sleep Bullet boxes them again in the
// step all the same, so the broadphase ends the step as it would have.
void WorldState::syncFollowers(BodyRec& b) {
    if (b.rigid && b.followersPlaced &&
        std::memcmp(&b.followersAt, &b.rigid->getWorldTransform(), sizeof(btTransform)) == 0)
        return;
    const Pose pose = bodyPose(b);
    for (ColliderRec* c : b.colliders)
        if (c->object && c->object->getBroadphaseHandle())
            placeStandalone(*c, pose);
    if (b.rigid) {
        b.followersAt = b.rigid->getWorldTransform();
        b.followersPlaced = true;
    }
}

void WorldState::makeStandalone(ColliderRec& c) {
    dropStandalone(c);
    if (!colliderLive(c))
        return;
    if (c.body->parked)
        unpark(*c.body); // a trigger on a body follows it every step
    c.object = std::make_unique<btCollisionObject>();
    ++c.body->followers;
    c.object->setCollisionShape(c.shape.shape.get());
    c.object->setFriction(c.desc.friction);
    c.object->setRestitution(c.desc.restitution);
    int flags = c.body->moving() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
    if (c.desc.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.info = ObjectInfo{c.body, &c, 0, 0, c.desc.isTrigger};
    refreshInfo(c.info, {&c});
    placeStandalone(c);
    addObject(c.object.get(), c.info);
    // Static objects sleep: Bullet then neither re-boxes them nor tests them against
    // sleeping bodies, whose contacts simply stay as they were. Triggers on moving bodies
    // and static ones the game moves stay awake.
    if (c.body->moving() || c.moved)
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    else
        c.object->forceActivationState(ISLAND_SLEEPING);
    world->updateSingleAabb(c.object.get());
}

void WorldState::dropStandalone(ColliderRec& c) {
    if (!c.object)
        return;
    c.body->followersPlaced = false;
    removeObject(c.object.get());
    c.object.reset();
    --c.body->followers;
}

void WorldState::applyDrag(BodyRec& b) const {
    if (!b.rigid)
        return;
    // Bullet damps as v *= (1 - d)^dt; the game's drag means v *= 1 / (1 + drag dt).
    auto toBullet = [](float drag) {
        if (drag <= 0.0f)
            return 0.0f;
        float perStep = 1.0f / (1.0f + drag * PhysicsWorld::kStep);
        return 1.0f - std::pow(perStep, 1.0f / PhysicsWorld::kStep);
    };
    b.rigid->setDamping(toBullet(b.desc.linearDrag), toBullet(b.desc.angularDrag));
}

void WorldState::setBodyPose(BodyRec& b, const Pose& p, bool teleport) {
    if (!b.rigid) {
        b.pose = p;
        for (ColliderRec* c : b.colliders) {
            // A moved static object wakes up for good, so that sleeping bodies it now
            // reaches are tested against it.
            const bool wakes = c->object && !c->moved;
            if (wakes)
                c->object->forceActivationState(DISABLE_DEACTIVATION);
            c->moved = true;
            placeStandalone(*c);
            if (wakes)
                restoreWanted(true); // parked bodies may not stay paired with it
        }
        return;
    }
    if (b.parked)
        unpark(b);
    btTransform t = toBt(p * Pose{b.com, glm::quat(1, 0, 0, 0)});
    b.rigid->setWorldTransform(t);
    if (teleport)
        b.rigid->setInterpolationWorldTransform(t);
    if (b.rigid->getBroadphaseHandle())
        world->updateSingleAabb(b.rigid.get());
    syncFollowers(b);
    b.rigid->activate(true);
}

} // namespace hb::detail
