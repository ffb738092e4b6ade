/*
 * Casts one world-space segment against one collision object. Boxes, alone or as direct children
 * of a compound, go through rayBox; other shapes go to Bullet's own cast. Both routes report to
 * the caller's callback, whose closest fraction carries over between objects, so farther boxes are
 * dropped.
 */
#include "platform/physics/ray_object.hpp"

#include "platform/physics/ray_box.hpp"

namespace hb::detail {

namespace {

using Callback = btCollisionWorld::RayResultCallback;

// A child of a compound that Bullet casts against, reported as that child.
class ChildCallback : public Callback {
  public:
    ChildCallback(Callback& user, int child) : user_(user), child_(child) {
        // Starts from the nearest hit so far; the default of 1 would let Bullet report hits lying
        // behind it.
        m_closestHitFraction = user.m_closestHitFraction;
        m_flags = user.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return user_.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Lives only during this call, so the receiver must copy what it needs from it.
        btCollisionWorld::LocalShapeInfo info{-1, child_};
        if (!r.m_localShapeInfo)
            r.m_localShapeInfo = &info;
        const btScalar result = user_.addSingleResult(r, normalInWorld);
        // Copied back so that the rest of this cast is measured against the hit just taken.
        m_closestHitFraction = user_.m_closestHitFraction;
        return result;
    }

  private:
    Callback& user_;
    int child_;
};

} // namespace

// Bullet's cast takes transforms, but a ray needs only their origins, so the rotations stay
// identity.
ObjectRay::ObjectRay(const btVector3& from, const btVector3& to, Callback& callback)
    : from_(btTransform::getIdentity()), to_(btTransform::getIdentity()), cb_(callback) {
    from_.setOrigin(from);
    to_.setOrigin(to);
}

void ObjectRay::hit(btCollisionObject* object) const {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        hitBox(object, static_cast<const btBoxShape&>(*shape), pose, nullptr);
    else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        hitCompound(object, static_cast<const btCompoundShape&>(*shape), pose);
    else
        btCollisionWorld::rayTestSingle(from_, to_, object, shape, pose, cb_);
}

void ObjectRay::hitCompound(btCollisionObject* object, const btCompoundShape& compound,
                            const btTransform& pose) const {
    for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        // Child frame to body frame to world: an unrotated object at x = 10 with a child at x = 2
        // puts the child at x = 12.
        const btTransform childPose = pose * compound.getChildTransform(i);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::LocalShapeInfo info{-1, i};
            hitBox(object, static_cast<const btBoxShape&>(*child), childPose, &info);
            continue;
        }
        // Bullet's own compound walk leaves out the children whose bounds the ray misses,
        // and its cast is too dear to spend on them.
        btVector3 lo, hi;
        child->getAabb(childPose, lo, hi);
        const btVector3& from = from_.getOrigin();
        if (!segmentMeetsAabb(from, to_.getOrigin() - from, lo, hi))
            continue;
        ChildCallback childCb(cb_, i);
        btCollisionWorld::rayTestSingle(from_, to_, object, child, childPose, childCb);
    }
}

void ObjectRay::hitBox(btCollisionObject* object, const btBoxShape& box, const btTransform& pose,
                       btCollisionWorld::LocalShapeInfo* info) const {
    // Both ends move into the box's frame. A rigid transform keeps proportions, so the fraction
    // found there holds for the world segment too.
    const auto hit = rayBox(pose.invXform(from_.getOrigin()), pose.invXform(to_.getOrigin()),
                            box.getHalfExtentsWithMargin(), box.getMargin());
    // Strictly nearer hits only: with one already at 0.5, another at 0.5 is ignored and the first
    // stays.
    if (!hit || !(hit->fraction < cb_.m_closestHitFraction))
        return;
    // The normal is a direction, so it is rotated without the translation; the true below tells
    // the callback it is already in world space.
    btCollisionWorld::LocalRayResult result(object, info, pose.getBasis() * hit->normal,
                                            hit->fraction);
    cb_.addSingleResult(result, true);
}

} // namespace hb::detail
