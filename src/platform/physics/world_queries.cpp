#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/ray_cast.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

namespace {

class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    FilteredRay(const PhysicsWorld& w, const QueryFilter& f, const btVector3& from,
                const btVector3& to)
        : ClosestRayResultCallback(from, to), world_(w), filter_(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.passesFilter(static_cast<btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A compound names its child in the triangle index.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* o = r.m_collisionObject;
        const auto* info = detail::infoOf(o);
        if (info && !info->collider) {
            ColliderId id = world_.colliderOf(o, child);
            if (!id || !(filter_.layerMask & (1u << world_.colliderLayer(id))))
                return m_closestHitFraction;
            child_ = child;
        } else {
            child_ = -1;
        }
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int child_ = -1;

  private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
};

} // namespace

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to,
                                            const QueryFilter& filter) const {
    btVector3 a = toBt(from), b = toBt(to);
    if ((b - a).length2() < 1e-12f)
        return std::nullopt;
    FilteredRay cb(*this, filter, a, b);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    detail::castRay(*s_->world, a, b, cb);
    if (!cb.hasHit())
        return std::nullopt;
    RayHit hit;
    hit.collider = colliderOf(cb.m_collisionObject, cb.child_);
    if (!hit.collider)
        return std::nullopt;
    hit.body = colliderBody(hit.collider);
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * glm::length(to - from);
    return hit;
}

} // namespace hb
