#include "platform/physics/dynamics_world.hpp"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace hb::detail {

namespace {

// Four floats, the fourth one included: Bullet's zeroing clears it too.
static_assert(sizeof(btVector3) == 4 * sizeof(uint32_t));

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
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::park(const std::vector<btRigidBody*>& bodies) {
    for (btRigidBody* b : bodies) {
        assert(!isParked(*b) && b->getBroadphaseHandle() && restsUntouched(*b));
        b->setUserIndex3(kParkedMark);
        ++parked_;
    }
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
    allObjects_.remove(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
    if (parked_)
        restoreArrays();
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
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
