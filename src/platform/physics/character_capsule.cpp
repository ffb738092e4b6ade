/*
 * Moves an upright capsule by sweeping it through the Bullet world and sliding along what it hits.
 * A move first pushes the capsule out of overlaps, then sweeps the motion in a few rounds, looks
 * for ground below if none was met, and last hands the new pose to the kinematic body. The sweeps
 * and overlap tests use temporary shapes and leave out that body. The pose, vertical speed and
 * grounded flag carry over from one move to the next.
 */
#include "platform/physics/character_capsule.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/physics_world.hpp"

namespace hb {

namespace {

// Each surface met uses up one round; motion still left after the last one is dropped for this
// call.
constexpr int kSlideIterations = 4;
constexpr float kStickSpeed = -1.0f; // keeps a walking capsule pressed to the ground

// Finds the nearest hit that opposes the motion. It keeps a reference to the filter, which must
// outlive it.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCallback(const PhysicsWorld& w, const QueryFilter& f, const btVector3& motion)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), world_(w),
          filter_(f), motion_(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.passesFilter(static_cast<btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    // Returning the closest fraction unchanged discards this hit and leaves the search range as it
    // was, so other surfaces can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        btVector3 n =
            inWorld ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces it is already leaving do not stop it.
        if (n.dot(motion_) >= 0)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, inWorld);
    }

  private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    btVector3 motion_;
};

// Keeps only the deepest overlap of one contact test, as a depth and the vector that would undo
// it. Make a new one for each test, since nothing resets it.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const PhysicsWorld& w, const QueryFilter& f, const btCollisionObject* me)
        : world_(w), filter_(f), me_(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.passesFilter(static_cast<btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = p.getDistance();
        if (depth >= 0)
            return 0;
        // The normal points from the second object to the first.
        btVector3 n = a->getCollisionObject() == me_ ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        // Distance is negative inside: at -0.05 with a normal straight up, deepest is 0.05 and
        // push is (0, 0.05, 0).
        if (-depth > deepest) {
            deepest = -depth;
            push = n * -depth;
        }
        return 0;
    }
    float deepest = 0;
    btVector3 push{0, 0, 0};

  private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    const btCollisionObject* me_;
};

// Keeps the heading and drops pitch and roll. Forward is +Z, so a rotation that faces +X gives
// atan2(1, 0), a yaw of 90 degrees.
glm::quat uprightYaw(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

} // namespace

// The body has to exist before the collider, which is attached to it by id.
CharacterCapsule::CharacterCapsule(PhysicsWorld& world, const Pose& pose, const CharacterDesc& d)
    : world_(world), desc_(d) {
    pose_ = Pose{pose.position, uprightYaw(pose.rotation)};
    BodyDesc body;
    body.kind = BodyKind::Kinematic;
    body.pose = pose_;
    body.user = d.user;
    body_ = world_.createBody(body);
    ColliderDesc c;
    c.shape = ShapeDesc::capsule(d.radius, d.height);
    c.local.position = d.center;
    c.layer = d.layer;
    c.user = d.user;
    collider_ = world_.addCollider(body_, c);
}

// After abandon() the id is empty, and the world reference must not be used any more.
CharacterCapsule::~CharacterCapsule() {
    if (body_)
        world_.destroyBody(body_);
}

void CharacterCapsule::place(const Pose& pose) {
    pose_ = Pose{pose.position, uprightYaw(pose.rotation)};
    verticalSpeed_ = 0.0f;
    world_.setBodyPose(body_, pose_);
}

// Returns a corrected centre and leaves pose_ alone. Only the deepest contact is undone in each
// pass, so a corner between two walls can need more than one; after three passes some overlap may
// remain.
glm::vec3 CharacterCapsule::depenetrate(glm::vec3 centre) const {
    // Bullet's capsule height leaves out the caps: 1.8 with radius 0.3 gives 1.2. A height below
    // two radii gives 0, which is a sphere.
    float mid = std::max(desc_.height - 2.0f * desc_.radius, 0.0f);
    btCapsuleShape shape(desc_.radius, mid);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    QueryFilter filter;
    filter.layerMask = world_.layers().row(desc_.layer);
    // Its own body stands in the same place and would otherwise count as the deepest overlap.
    filter.ignoreBody = body_;
    auto& bw = world_.bullet();
    for (int i = 0; i < 3; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
        OverlapCallback cb(world_, filter, &probe);
        bw.contactTest(&probe, cb);
        if (cb.deepest <= 1e-4f)
            break;
        // Goes one percent past the surface, so that rounding does not leave it just inside.
        centre += toGlm(cb.push) * 1.01f;
    }
    return centre;
}

// With no time to pass, the result is all false and the stored state stays as it was, grounded()
// included.
MoveResult CharacterCapsule::move(const glm::vec3& velocity, float dt) {
    MoveResult result;
    if (dt <= 0.0f)
        return result;
    if (grounded_ && verticalSpeed_ < 0.0f)
        verticalSpeed_ = kStickSpeed;
    else
        verticalSpeed_ += PhysicsWorld::kGravity * dt;

    // Everything below works on the capsule's centre; the offset is taken off again when the pose
    // is stored.
    glm::vec3 centre = depenetrate(pose_.position + desc_.center);
    glm::vec3 remaining(velocity.x * dt, verticalSpeed_ * dt, velocity.z * dt);
    float mid = std::max(desc_.height - 2.0f * desc_.radius, 0.0f);
    // The swept capsule is a skin thinner, so that the real one stops short of the hit.
    btCapsuleShape shape(std::max(desc_.radius - desc_.skinWidth, 0.01f), mid);
    QueryFilter filter;
    filter.layerMask = world_.layers().row(desc_.layer);
    filter.ignoreBody = body_;
    // A unit normal's y is the cosine of the slope. The default limit of 50 degrees gives about
    // 0.643: a 40 degree slope (0.766) is ground, a 60 degree one (0.5) is a wall.
    const float groundCos = std::cos(glm::radians(desc_.slopeLimit));
    auto& bw = world_.bullet();

    // The length test also keeps the divisions by len below away from zero.
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-5f; ++i) {
        btVector3 from = toBt(centre), to = toBt(centre + remaining);
        SweepCallback cb(world_, filter, to - from);
        bw.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), cb);
        if (!cb.hasHit()) {
            centre += remaining;
            break;
        }
        glm::vec3 n = glm::normalize(toGlm(cb.m_hitNormalWorld));
        float len = glm::length(remaining);
        // Stops a skin width before the hit: fraction 0.5 of a length of 0.1 with skin 0.02
        // travels 0.03. Closer than the skin it stays put instead of backing off.
        float travel = std::max(cb.m_closestHitFraction * len - desc_.skinWidth, 0.0f);
        centre += remaining / len * travel;
        // The flags add up over the rounds, so one move can report both ground and a wall.
        if (n.y >= groundCos)
            result.grounded = true;
        else if (n.y < -0.5f)
            result.above = true;
        else
            result.sides = true;
        // Takes off the part just travelled (0.03 of 0.1 leaves 0.7 of it), then the part that
        // runs into the surface. Against a wall with normal (-1, 0, 0), a remainder of (0.07, 0,
        // 0.02) becomes (0, 0, 0.02).
        remaining *= 1.0f - travel / len;
        remaining -= n * glm::dot(remaining, n);
        // On walkable ground the rest of the slide may climb but not sink.
        if (n.y >= groundCos)
            remaining.y = std::max(remaining.y, 0.0f);
    }

    if (!result.grounded && verticalSpeed_ <= 0.0f) {
        // Standing still on the ground finds nothing to sweep into: probe below.
        btVector3 from = toBt(centre), to = toBt(centre - glm::vec3(0, 2.0f * desc_.skinWidth, 0));
        SweepCallback cb(world_, filter, to - from);
        bw.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), cb);
        if (cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= groundCos)
            result.grounded = true;
    }
    if (result.grounded && verticalSpeed_ < 0.0f)
        verticalSpeed_ = 0.0f;
    if (result.above && verticalSpeed_ > 0.0f)
        verticalSpeed_ = 0.0f;
    grounded_ = result.grounded;
    pose_.position = centre - desc_.center;
    world_.moveKinematic(body_, pose_);
    return result;
}

} // namespace hb
