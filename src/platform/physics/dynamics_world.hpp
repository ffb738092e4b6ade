#pragma once
#include <btBulletDynamicsCommon.h>

namespace hb::detail {

// Bullet's world, minus the motion prediction it would spend on bodies that sleep untouched.
//
// A body Bullet has put to sleep has its velocities set to zero at the end of every step,
// and waking it (by a hit, a joint, the game) brings it back before anything reads what
// the prediction writes. For such a body it changes nothing that is ever read:
// damping scales zero velocities and the predicted pose lands in the interpolation
// transform, which is read only for awake bodies and rewritten before it is (by the next
// prediction, the integration or a teleport). So that pass skips them; everything else is
// Bullet's own.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Asleep, with velocities that are exactly +0: the state a sleeping step leaves.
    static bool restsUntouched(const btRigidBody& body);
    // Off: every body is predicted, as plain Bullet does (for runs that compare the two).
    bool skipRestingBodies = true;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

} // namespace hb::detail
