#pragma once
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace hb::detail {

// What btCollisionWorld::rayTest does, each object met as ObjectRay meets it (boxes by an
// exact slab test): the broadphase walk, the callback's needsCollision, the early stop once
// a hit at the ray's start is found.
void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

// castRay for rays close together (a vehicle's wheels): the broadphase is walked once for
// a box around all of them, and each ray then meets the objects found there whose
// broadphase volume it crosses, which are the objects Bullet's walk would give it.
class RayBatch {
  public:
    // `filter` decides, through its needsCollision, which objects any of the rays may hit.
    RayBatch(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
             const btCollisionWorld::RayResultCallback& filter);
    void cast(const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& callback) const;

    struct Near {
        btCollisionObject* object;
        const btDbvtVolume* volume; // its leaf in the broadphase
    };

  private:
    std::vector<Near> near_;
};

} // namespace hb::detail
