#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace hb::detail {

// One ray against single collision objects, as btCollisionWorld::rayTestSingle would cast
// it, except that boxes (alone or as children of a compound) are met by an exact slab
// test instead of Bullet's iterative convex cast. A hit goes to the callback only when it
// is nearer than the callback's closest so far; a compound child is named in the shape
// info's triangle index. Other shapes take Bullet's path with the callback's flags.
class ObjectRay {
  public:
    ObjectRay(const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& callback);
    void hit(btCollisionObject* object) const;

  private:
    void hitCompound(btCollisionObject* object, const btCompoundShape& compound,
                     const btTransform& pose) const;
    void hitBox(btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                btCollisionWorld::LocalShapeInfo* info) const;

    btTransform from_, to_;
    btCollisionWorld::RayResultCallback& cb_;
};

} // namespace hb::detail
