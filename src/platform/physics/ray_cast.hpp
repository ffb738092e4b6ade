#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace hb::detail {

// What btCollisionWorld::rayTest does, with boxes (alone or as children of a compound)
// hit by an exact slab test instead of Bullet's iterative convex cast: the broadphase walk,
// the callback's needsCollision and closest-hit fraction, the early stop once a hit at
// the ray's start is found, a compound child named in the shape info's triangle index.
// Every other shape takes Bullet's own path, with the callback's flags.
void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

} // namespace hb::detail
