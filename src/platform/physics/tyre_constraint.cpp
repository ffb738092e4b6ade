/*
 * Feeds the tyre rows to Bullet's two-pass constraint setup: getInfo1 reports how many rows to
 * reserve, then getInfo2 fills that many, so rows_ must keep its size between the two calls.
 */
#include "platform/physics/tyre_constraint.hpp"

namespace hb {

TyreConstraint::TyreConstraint(btRigidBody& body) : btTypedConstraint(D6_CONSTRAINT_TYPE, body) {}

void TyreConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = static_cast<int>(rows_.size());
    info->nub = 0;
}

void TyreConstraint::getInfo2(btConstraintInfo2* info) {
    const int skip = info->rowskip;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const int at = static_cast<int>(i) * skip;
        // Angular effect of a unit impulse: arm (0, -1, 0) with dir (1, 0, 0) gives (0, 0, 1).
        btVector3 angular = r.arm.cross(r.dir);
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[at + k] = r.dir[k];
            info->m_J1angularAxis[at + k] = angular[k];
        }
        info->m_constraintError[at] = r.target;
        info->m_lowerLimit[at] = -r.limit;
        info->m_upperLimit[at] = r.limit;
    }
}

} // namespace hb
