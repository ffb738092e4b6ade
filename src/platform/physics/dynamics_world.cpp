/*
 * Steps a Bullet world while sparing bodies that sleep at rest: prediction skips them, and parked
 * ones are absent from the arrays Bullet loops over. Adding and removing objects updates a full
 * set of arrays alongside Bullet's own. Parking and unparking change a mark and a count, then
 * rebuild Bullet's arrays from the full ones. The island pass runs its callback first and then
 * picks Bullet's pass or the one here by the parked count.
 */
#include "platform/physics/dynamics_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <cassert>
#include <cstdint>
#include <cstring>

#include "platform/physics/pair_cache.hpp"

namespace hb::detail {

namespace {

// Four floats, the fourth one included: Bullet's zeroing clears it too.
static_assert(sizeof(btVector3) == 4 * sizeof(uint32_t));

// Compares bits, not values: -0.0 has its sign bit set and so fails, although it equals zero as a
// float.
bool bitsAreZero(const btVector3& v) {
    uint32_t bits[4];
    std::memcpy(bits, &v, sizeof bits);
    return (bits[0] | bits[1] | bits[2] | bits[3]) == 0;
}

} // namespace

bool DynamicsWorld::restsUntouched(const btRigidBody& body) {
    // With sleeping switched off globally Bullet would wake the body instead.
    if (gDisableDeactivation || gDeactivationTime == btScalar(0))
        return false;
    return body.getActivationState() == ISLAND_SLEEPING && bitsAreZero(body.getLinearVelocity()) &&
           bitsAreZero(body.getAngularVelocity());
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || (skipRestingBodies && restsUntouched(*body)))
            continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::calculateSimulationIslands() {
    if (beforeIslands)
        beforeIslands();
    // Tested after the callback, which may have unparked the last body. With none parked, Bullet's
    // arrays are complete and its own pass will do.
    if (!parked_) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // Bullet's island pass, with the pairs of parked bodies left out: their island tags
    // are stale, and in a world that kept them they would only have joined each other.
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int index = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // Moving objects are numbered from 0 without gaps, and the tag serves as the index into
        // the union-find. Static and kinematic ones take no number, so each join below first rules
        // them out.
        if (!o->isStaticOrKinematicObject())
            o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1));
    }
    islands.initUnionFind(index);
    btUnionFind& unions = islands.getUnionFind();
    auto join = [&](const btCollisionObject* a, const btCollisionObject* b) {
        unions.unite(a->getIslandTag(), b->getIslandTag());
    };
    // The cast is unchecked: the world must have been built with a PairCache.
    auto& cache = static_cast<PairCache&>(*getPairCache());
    btBroadphasePair* pairs = cache.getOverlappingPairArrayPtr();
    // These are positions in the pair array, so nothing in this loop may add or remove pairs.
    for (int i : cache.unheld()) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (a && b && !isParked(*a) && !isParked(*b) && a->mergesSimulationIslands() &&
            b->mergesSimulationIslands())
            join(a, b);
    }
    auto moving = [](const btCollisionObject* o) { return o && !o->isStaticOrKinematicObject(); };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btPersistentManifold* m = m_predictiveManifolds[i];
        if (moving(m->getBody0()) && moving(m->getBody1()))
            join(m->getBody0(), m->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && moving(&c->getRigidBodyA()) && moving(&c->getRigidBodyB()))
            join(&c->getRigidBodyA(), &c->getRigidBodyB());
    }
    // Replaces each object's running number with the root of its set, so joined objects end up
    // with the same island tag.
    islands.storeIslandActivationState(this);
}

void DynamicsWorld::park(const std::vector<btRigidBody*>& bodies) {
    for (btRigidBody* b : bodies) {
        assert(!isParked(*b) && b->getBroadphaseHandle() && restsUntouched(*b));
        b->setUserIndex3(kParkedMark);
        ++parked_;
    }
    // Runs once for the whole batch, and only after the marks are set, because the rebuild sorts
    // bodies by their mark.
    restoreArrays();
}

void DynamicsWorld::unpark(const std::vector<btRigidBody*>& bodies) {
    for (btRigidBody* b : bodies) {
        assert(isParked(*b));
        b->setUserIndex3(-1);
        --parked_;
    }
    restoreArrays();
}

// Filters the full arrays by the parked mark and keeps their order. With A, B, C and B parked, A
// gets index 0, C gets 1 and B gets -1. The stored index must match the object's position, since
// Bullet uses it to find the element to remove.
void DynamicsWorld::restoreArrays() {
    m_collisionObjects.resize(0);
    for (int i = 0; i < allObjects_.size(); ++i) {
        btCollisionObject* o = allObjects_[i];
        if (isParked(*o)) {
            o->setWorldArrayIndex(-1);
            continue;
        }
        o->setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(o);
    }
    m_nonStaticRigidBodies.resize(0);
    for (int i = 0; i < allBodies_.size(); ++i)
        if (!isParked(*allBodies_[i]))
            m_nonStaticRigidBodies.push_back(allBodies_[i]);
}

// New objects go last, in the full arrays as in Bullet's: no parked body moves.
void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    allObjects_.push_back(o);
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    // The same test Bullet makes before it lists a body as moving. The full object list is not
    // touched here: Bullet's addRigidBody calls the virtual addCollisionObject, which appends to
    // it.
    if (body->getCollisionShape() && !body->isStaticObject())
        allBodies_.push_back(body);
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    if (body->getCollisionShape() && !body->isStaticObject())
        allBodies_.push_back(body);
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

// A removal swaps the last element into the gap, in the full arrays as Bullet would in its
// own; Bullet's arrays, which may have swapped another, are then built again from them.
void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    assert(!isParked(*body));
    allBodies_.remove(body);
    // Bullet's removeRigidBody calls the collision world's removal directly, not the override
    // below, so the body has to leave both full arrays here.
    allObjects_.remove(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
    // With nothing parked, Bullet's arrays equal the full ones and its own swap gives the same
    // order, so no rebuild is needed.
    if (parked_)
        restoreArrays();
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
    // Rigid bodies take the other path so that they leave the moving-body arrays as well.
    if (btRigidBody* body = btRigidBody::upcast(o)) {
        removeRigidBody(body);
        return;
    }
    allObjects_.remove(o);
    btCollisionWorld::removeCollisionObject(o);
    if (parked_)
        restoreArrays();
}

} // namespace hb::detail
