#include "platform/physics/dynamics_world.hpp"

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

} // namespace hb::detail
