#include "platform/physics/hitch_joint.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/bt_convert.hpp"

namespace hb {

namespace {
float rad(float deg) {
    return deg * 3.14159265358979f / 180.0f;
}
} // namespace

HitchJoint::HitchJoint(btRigidBody& a, const glm::vec3& anchorFromComA, btRigidBody& b,
                       const glm::vec3& anchorFromComB, const HitchDesc& d) {
    btTransform fa(btQuaternion::getIdentity(), toBt(anchorFromComA));
    btTransform fb(btQuaternion::getIdentity(), toBt(anchorFromComB));
    // Pitch (X) in the middle of the rotation order: the middle angle is the one limited
    // to +-90 degrees, and yaw needs more room than that before it stops.
    c_ = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_YXZ);
    c_->setLinearLowerLimit(btVector3(0, 0, 0));
    c_->setLinearUpperLimit(btVector3(0, 0, 0));
    float yaw = rad(d.yawLimit), pitch = rad(d.pitchLimit), roll = rad(d.rollLimit);
    c_->setAngularLowerLimit(btVector3(-pitch, -yaw, -roll));
    c_->setAngularUpperLimit(btVector3(pitch, yaw, roll));
    for (int i = 0; i < 6; ++i) {
        c_->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
        c_->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, i);
    }
}

HitchJoint::~HitchJoint() = default;

void HitchJoint::setAnchors(const glm::vec3& anchorFromComA, const glm::vec3& anchorFromComB) {
    c_->setFrames(btTransform(btQuaternion::getIdentity(), toBt(anchorFromComA)),
                  btTransform(btQuaternion::getIdentity(), toBt(anchorFromComB)));
}

float HitchJoint::yaw() const {
    // The constraint's own angle is measured about its second frame's axes; the heading
    // difference about the tractor's up axis is what players see.
    const btTransform& ta = c_->getRigidBodyA().getWorldTransform();
    const btTransform& tb = c_->getRigidBodyB().getWorldTransform();
    btVector3 fa = ta.getBasis().getColumn(2), ra = ta.getBasis().getColumn(0);
    btVector3 fb = tb.getBasis().getColumn(2);
    return std::atan2(fb.dot(ra), fb.dot(fa));
}

} // namespace hb
