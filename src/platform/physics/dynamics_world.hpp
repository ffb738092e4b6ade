#pragma once
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hb::detail {

// Bullet's world, minus the work it would spend on bodies that sleep untouched.
//
// A body Bullet has put to sleep has its velocities set to zero at the end of every step,
// and waking it (by a hit, a joint, the game) brings it back before anything reads what
// the prediction writes. For such a body it changes nothing that is ever read:
// damping scales zero velocities and the predicted pose lands in the interpolation
// transform, which is read only for awake bodies and rewritten before it is (by the next
// prediction, the integration or a teleport). So that pass skips them.
//
// A body that has slept a while can also be parked: it leaves the arrays Bullet walks
// every step (its objects and its moving bodies) but keeps its broadphase proxy, its pairs
// and their contact points, so rays, sweeps and contact tests still meet it, and a pair
// that wakes it finds the contacts it slept on. Every loop over those arrays is a no-op
// for a body asleep at rest; the one thing its presence changes is the index it takes,
// and each array is kept in the order it would have had with the body in it (a parked
// body goes back to its own place, removals elsewhere swap as Bullet swaps). Island ids
// then keep their order, and so do the sorts that follow them.
//
// The caller keeps a parked body away from anything awake: it must be brought back
// before a step in which it pairs with an awake or moving object. A pair that forms
// inside a step goes through the pair filter first; beforeIslands runs before the
// islands are built, the last moment a body may come back within a step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Asleep, with velocities that are exactly +0: the state a sleeping step leaves.
    static bool restsUntouched(const btRigidBody& body);
    // Off: every body is predicted, as plain Bullet does (for runs that compare the two).
    bool skipRestingBodies = true;

    // Off: nothing is parked (for runs that compare the two). New worlds take the default.
    static inline bool parkByDefault = true;
    bool parkRestingBodies = parkByDefault;
    // Bodies asleep at rest, in the world: out of the per-step arrays.
    void park(const std::vector<btRigidBody*>& bodies);
    // Parked bodies, back in their places.
    void unpark(const std::vector<btRigidBody*>& bodies);
    static bool isParked(const btCollisionObject& o) { return o.getUserIndex3() == kParkedMark; }
    int parkedCount() const { return parked_; }
    // Runs inside a step before the islands are built.
    std::function<void()> beforeIslands;

    void addCollisionObject(btCollisionObject* o, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* o) override;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void calculateSimulationIslands() override;

  private:
    static constexpr int kParkedMark = 0x7061726b;
    // Bullet's arrays again, built from the full ones without the parked bodies.
    void restoreArrays();

    // Every object and every moving body, parked or not, in the order Bullet's own arrays
    // would have them.
    btAlignedObjectArray<btCollisionObject*> allObjects_;
    btAlignedObjectArray<btRigidBody*> allBodies_;
    int parked_ = 0;
};

} // namespace hb::detail
