/*
 * Answers closest-hit ray queries, singly or in batches, and reports hits as collider ids rather
 * than Bullet objects. Both entry points run a FilteredRay per ray: needsCollision rejects whole
 * objects, addSingleResult rejects single compound children, and hit() turns what remains into a
 * RayHit. The batch version first gathers candidates for the box around all its rays and then
 * casts each ray against that batch.
 */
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
        : ClosestRayResultCallback(from, to), world_(w), filter_(f) {
        // Convex shapes are cast with GJK instead of Bullet's default sub-simplex method.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.passesFilter(static_cast<btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A compound names its child in the triangle index.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* o = r.m_collisionObject;
        const auto* info = detail::infoOf(o);
        if (info && !info->collider) {
            // A body's colliders may sit on different layers, so passing the object test is not
            // enough and the child's own layer is checked.
            ColliderId id = world_.colliderOf(o, child);
            if (!id || !(filter_.layerMask & (1u << world_.colliderLayer(id))))
                return m_closestHitFraction;
            // Set together with the hit that the base class records next, so that hit() looks up
            // the child of the same object.
            child_ = child;
        } else {
            child_ = -1;
        }
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    std::optional<RayHit> hit(const glm::vec3& from, const glm::vec3& to) const {
        if (!hasHit())
            return std::nullopt;
        RayHit hit;
        hit.collider = world_.colliderOf(m_collisionObject, child_);
        if (!hit.collider)
            return std::nullopt;
        hit.body = world_.colliderBody(hit.collider);
        hit.point = toGlm(m_hitPointWorld);
        hit.normal = glm::normalize(toGlm(m_hitNormalWorld));
        // The fraction runs from 0 to 1 along the segment: 0.25 on a ray 8 long is a distance of
        // 2.
        hit.distance = m_closestHitFraction * glm::length(to - from);
        return hit;
    }

  private:
    int child_ = -1;
    const PhysicsWorld& world_;
    // Held by reference, so world and filter must outlive the callback; here it lives within one
    // query call.
    const QueryFilter& filter_;
};

} // namespace

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to,
                                            const QueryFilter& filter) const {
    btVector3 a = toBt(from), b = toBt(to);
    // Segments shorter than a millionth of a unit have no usable direction and count as a miss.
    if ((b - a).length2() < 1e-12f)
        return std::nullopt;
    FilteredRay cb(*this, filter, a, b);
    detail::castRay(*s_->world, a, b, cb);
    return cb.hit(from, to);
}

void PhysicsWorld::raycastEach(std::span<const RaySegment> rays, const QueryFilter& filter,
                               std::vector<std::optional<RayHit>>& hits) const {
    // One slot per ray in input order; skipped rays and misses stay empty, and old contents are
    // discarded.
    hits.assign(rays.size(), std::nullopt);
    if (rays.empty())
        return;
    // Start from a real point, not zero, or the box would stretch to the origin.
    btVector3 lo = toBt(rays[0].from), hi = lo;
    for (const RaySegment& r : rays) {
        lo.setMin(toBt(glm::min(r.from, r.to)));
        hi.setMax(toBt(glm::max(r.from, r.to)));
    }
    const FilteredRay filterOnly(*this, filter, lo, hi); // asked for needsCollision only
    const detail::RayBatch batch(s_->broadphase, lo, hi, filterOnly);
    for (size_t i = 0; i < rays.size(); ++i) {
        btVector3 a = toBt(rays[i].from), b = toBt(rays[i].to);
        if ((b - a).length2() < 1e-12f)
            continue;
        FilteredRay cb(*this, filter, a, b);
        batch.cast(a, b, cb);
        hits[i] = cb.hit(rays[i].from, rays[i].to);
    }
}

} // namespace hb
