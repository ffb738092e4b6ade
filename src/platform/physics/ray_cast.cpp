#include "platform/physics/ray_cast.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>

#include "platform/physics/ray_box.hpp"

namespace hb::detail {

namespace {

using Callback = btCollisionWorld::RayResultCallback;

// A child of a compound that Bullet casts against, reported as that child.
class ChildCallback : public Callback {
  public:
    ChildCallback(Callback& user, int child) : user_(user), child_(child) {
        m_closestHitFraction = user.m_closestHitFraction;
        m_flags = user.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return user_.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info{-1, child_};
        if (!r.m_localShapeInfo)
            r.m_localShapeInfo = &info;
        const btScalar result = user_.addSingleResult(r, normalInWorld);
        m_closestHitFraction = user_.m_closestHitFraction;
        return result;
    }

  private:
    Callback& user_;
    int child_;
};

class Ray {
  public:
    Ray(const btVector3& from, const btVector3& to, Callback& callback)
        : from_(btTransform::getIdentity()), to_(btTransform::getIdentity()), cb_(callback) {
        from_.setOrigin(from);
        to_.setOrigin(to);
    }

    void hitObject(btCollisionObject* object) const {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            hitBox(object, static_cast<const btBoxShape&>(*shape), pose, nullptr);
        else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
            hitCompound(object, static_cast<const btCompoundShape&>(*shape), pose);
        else
            btCollisionWorld::rayTestSingle(from_, to_, object, shape, pose, cb_);
    }

  private:
    void hitCompound(btCollisionObject* object, const btCompoundShape& compound,
                     const btTransform& pose) const {
        for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
            const btCollisionShape* child = compound.getChildShape(i);
            const btTransform childPose = pose * compound.getChildTransform(i);
            if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                btCollisionWorld::LocalShapeInfo info{-1, i};
                hitBox(object, static_cast<const btBoxShape&>(*child), childPose, &info);
            } else {
                ChildCallback childCb(cb_, i);
                btCollisionWorld::rayTestSingle(from_, to_, object, child, childPose, childCb);
            }
        }
    }

    void hitBox(btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                btCollisionWorld::LocalShapeInfo* info) const {
        const auto hit = rayBox(pose.invXform(from_.getOrigin()), pose.invXform(to_.getOrigin()),
                                box.getHalfExtentsWithMargin(), box.getMargin());
        if (!hit || !(hit->fraction < cb_.m_closestHitFraction))
            return;
        btCollisionWorld::LocalRayResult result(object, info, pose.getBasis() * hit->normal,
                                                hit->fraction);
        cb_.addSingleResult(result, true);
    }

    btTransform from_, to_;
    Callback& cb_;
};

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
            ray_.hitObject(object);
        return true;
    }

  private:
    Ray ray_;
    Callback& cb_;
};

// The segment meets the closed box (Bullet's broadphase rounds the same test differently,
// so this one counts touching as meeting).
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
    const Ray ray(from, to, callback);
    const btVector3 dir = to - from;
    for (const Near& n : near_) {
        if (callback.m_closestHitFraction == 0)
            return;
        if (crosses(from, dir, *n.volume))
            ray.hitObject(n.object);
    }
}

} // namespace hb::detail
