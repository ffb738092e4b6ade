#include "platform/physics/dynamics_world.hpp"

#include <cstring>

namespace hb::detail {

namespace {

bool bitsAreZero(const btVector3& v) {
    static const btVector3 zero(0, 0, 0);
    return std::memcmp(&v, &zero, sizeof v) == 0;
}

} // namespace

bool DynamicsWorld::restsUntouched(const btRigidBody& body) {
    // With sleeping switched off globally Bullet would wake the body instead.
    if (gDisableDeactivation || gDeactivationTime == btScalar(0))
        return false;
    return body.getActivationState() == ISLAND_SLEEPING &&
           bitsAreZero(body.getLinearVelocity()) && bitsAreZero(body.getAngularVelocity());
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
