#include "platform/physics/ray_cast.hpp"

#include <algorithm>

#include "platform/physics/ray_object.hpp"

namespace hb::detail {

namespace {

using Callback = btCollisionWorld::RayResultCallback;

class BroadphaseRay : public btBroadphaseRayCallback {
  public:
    BroadphaseRay(const btVector3& from, const btVector3& to, Callback& callback)
        : ray_(from, to, callback), cb_(callback) {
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

// Whether the segment meets the volume, touching included: rounded a little differently
// from the broadphase's own test, it must not lose what that test would hand over.
bool crosses(const btVector3& from, const btVector3& dir, const btDbvtVolume& v) {
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = v.Mins()[i], hi = v.Maxs()[i];
        if (dir[i] == 0) {
            if (from[i] < lo || from[i] > hi)
                return false;
            continue;
        }
        const btScalar inv = 1 / dir[i];
        btScalar a = (lo - from[i]) * inv, b = (hi - from[i]) * inv;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return false;
    }
    return true;
}

class Gather : public btBroadphaseAabbCallback {
  public:
    Gather(const Callback& filter, std::vector<RayBatch::Near>& near)
        : filter_(filter), near_(near) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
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

RayBatch::RayBatch(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
                   const Callback& filter) {
    Gather gather(filter, near_);
    broadphase.aabbTest(lo, hi, gather);
}

void RayBatch::cast(const btVector3& from, const btVector3& to, Callback& callback) const {
    const ObjectRay ray(from, to, callback);
    const btVector3 dir = to - from;
    for (const Near& n : near_) {
        if (callback.m_closestHitFraction == 0)
            return;
        if (crosses(from, dir, *n.volume))
            ray.hit(n.object);
    }
}

} // namespace hb::detail
