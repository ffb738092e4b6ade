/*
 * Finds the objects a ray may hit in Bullet's broadphase and passes them to ObjectRay, which
 * reports hits to the callback. castRay walks the broadphase for one ray; RayBatch gathers
 * candidates once and culls them per ray. A batch keeps pointers to objects and to their
 * broadphase volumes, so it must be used before either changes.
 */
#include "platform/physics/ray_cast.hpp"

#include "platform/physics/ray_box.hpp"
#include "platform/physics/ray_object.hpp"

namespace hb::detail {

namespace {

using Callback = btCollisionWorld::RayResultCallback;

class BroadphaseRay : public btBroadphaseRayCallback {
  public:
    BroadphaseRay(const btVector3& from, const btVector3& to, Callback& callback)
        : ray_(from, to, callback), cb_(callback) {
        // Bullet's tree walk reads these fields. The direction is normalized, so m_lambda_max is
        // the segment's length: an offset of (3, 0, 4) gives 5. The large value stands in for a
        // division by zero.
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb_.m_closestHitFraction == 0)
            return false; // nothing can be nearer than the ray's start
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb_.needsCollision(object->getBroadphaseHandle()))
            ray_.hit(object);
        return true;
    }

  private:
    ObjectRay ray_;
    Callback& cb_;
};

class Gather : public btBroadphaseAabbCallback {
  public:
    Gather(const Callback& filter, std::vector<RayBatch::Near>& near)
        : filter_(filter), near_(near) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The filter is asked only here, not again in cast. The cast to btDbvtProxy holds because
        // RayBatch accepts only a btDbvtBroadphase.
        if (filter_.needsCollision(object->getBroadphaseHandle()))
            near_.push_back({object, &static_cast<const btDbvtProxy*>(proxy)->leaf->volume});
        return true;
    }

  private:
    const Callback& filter_;
    std::vector<RayBatch::Near>& near_;
};

} // namespace

void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             Callback& callback) {
    BroadphaseRay ray(from, to, callback);
    world.getBroadphase()->rayTest(from, to, ray);
}

// lo and hi must enclose every ray cast later, or objects outside them are missed.
RayBatch::RayBatch(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
                   const Callback& filter) {
    Gather gather(filter, near_);
    broadphase.aabbTest(lo, hi, gather);
}

void RayBatch::cast(const btVector3& from, const btVector3& to, Callback& callback) const {
    const ObjectRay ray(from, to, callback);
    const btVector3 dir = to - from;
    for (const Near& n : near_) {
        // Checked before each object, since an earlier hit may have brought the fraction down to
        // 0.
        if (callback.m_closestHitFraction == 0)
            return;
        if (segmentMeetsAabb(from, dir, n.volume->Mins(), n.volume->Maxs()))
            ray.hit(n.object);
    }
}

} // namespace hb::detail
