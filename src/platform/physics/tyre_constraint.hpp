#pragma once
#include <vector>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace hb {

// The tyres of one body as rows of Bullet's own solver, so that they are solved together
// with the contacts and joints of the same step: each row asks the body's velocity at a
// contact point, along a direction, to reach a target speed, with at most `limit`
// impulse either way. The rows are written before every step.
class TyreConstraint : public btTypedConstraint {
  public:
    struct Row {
        btVector3 dir;   // unit, world
        btVector3 arm;   // from the centre of mass to where the tyre pushes
        btScalar target; // m/s along dir
        btScalar limit;  // N s per step, both ways
    };

    explicit TyreConstraint(btRigidBody& body);
    std::vector<Row>& rows() { return rows_; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

  private:
    std::vector<Row> rows_;
};

} // namespace hb
