/*
 * Checks the ray code in three ways: castRay against Bullet's own rayTest, raycastEach against
 * single raycasts, and rayBox and the query filters against answers worked out by hand. The first
 * two run the same table of segments through the same fixed world. That world is never stepped, so
 * its bodies stay where they were created and the hits depend only on the segments and filters.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/ray_box.hpp"
#include "platform/physics/ray_cast.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

// Closest-hit callback that also remembers which child of a compound shape was hit. The flag makes
// Bullet use its GJK convex cast instead of the default sub-simplex one.
struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        // The base class expects each reported hit to be no farther than the one before, so the
        // child stored last belongs to the closest hit. A hit that carries no shape info gives -1.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, inWorld);
    }
    int child = -1;
};

// The turn is put on the body and the collider keeps its default local pose, so a ray has to be
// taken through the body's rotation to meet the box.
BodyId addTurnedBox(PhysicsWorld& w, glm::vec3 centre, glm::vec3 size, glm::quat turn) {
    BodyDesc b;
    b.pose = {centre, turn};
    BodyId id = w.createBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::box(size);
    w.addCollider(id, c);
    return id;
}

// Ground, a block, a box turned about two axes, a kinematic body of two boxes and a sphere, a
// cylinder: every kind of object the ray walk treats apart.
struct RayWorld {
    PhysicsWorld w;
    // Kept so that a filter can leave the ground out by its body.
    BodyId ground;
    RayWorld() {
        ground = test::addGround(w);
        test::addStaticBox(w, {0, 0.5f, -10}, {2, 1, 2}); // the block
        addTurnedBox(w, {0, 1, 10}, {2, 1, 3},
                     glm::angleAxis(0.6f, glm::vec3(0, 1, 0)) *
                         glm::angleAxis(0.3f, glm::vec3(1, 0, 0)));
        BodyDesc d;
        d.kind = BodyKind::Kinematic;
        d.pose = {{10, 1, 0}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0))};
        BodyId rig = w.createBody(d);
        ColliderDesc a, b, ball;
        a.shape = b.shape = ShapeDesc::box({1, 0.8f, 2});
        // With the rig at x 10 and turned by 0.4, this box's centre comes to about (8.62, 1,
        // 0.58), and the other's x and z to about (11.38, -0.58). The table's rays down onto the
        // rig are aimed at these spots, so moving or turning the rig means aiming them again.
        a.local.position = {-1.5f, 0, 0};
        b.local = {{1.5f, 0.2f, 0}, glm::angleAxis(0.5f, glm::vec3(0, 0, 1))};
        ball.shape = ShapeDesc::sphere(0.6f);
        ball.local.position = {0, 0.5f, 0};
        // A layer of their own lets a mask drop the whole rig at once.
        a.layer = b.layer = ball.layer = 2;
        w.addCollider(rig, a);
        w.addCollider(rig, b);
        w.addCollider(rig, ball);
        BodyId post = w.createBody(BodyDesc{.pose = {{-10, 1, 0}, glm::quat(1, 0, 0, 0)}});
        ColliderDesc cyl;
        cyl.shape = ShapeDesc::cylinder(0.5f, 2);
        w.addCollider(post, cyl);
    }
};

struct RayCase {
    const char* what;
    glm::vec3 from, to;
};

// These are segments with an end, so a ray can stop short of what lies on its line. The grazing
// ones depend on exact sizes: the block's top is at y 1, so 1.002 passes 2 mm over it, and the
// line from (-1.5, 0.5) to (0, 2) meets the edge at x -1, y 1. A change to RayWorld has to be
// carried into these numbers.
const RayCase kCases[] = {
    {"down onto the ground", {3, 2, 3}, {3, -2, 3}},
    {"slanting onto the ground", {3, 2, 3}, {6, -1, 5}},
    {"up into the ground from below", {3, -3, 3}, {3.2f, 2, 3}},
    {"ends short of the ground", {3, 2, 3}, {3, 0.01f, 3}},
    {"down onto the turned box", {0.1f, 4, 10.2f}, {0.1f, -1, 10.2f}},
    {"sideways into the turned box", {-5, 1, 10.3f}, {5, 1.1f, 10}},
    {"slanting into the turned box", {3, 5, 7}, {-1, -0.3f, 11}},
    {"down onto the first box of the rig", {8.6f, 4, 0.5f}, {8.6f, -1, 0.5f}},
    {"down onto the tilted box of the rig", {11.4f, 4, -0.5f}, {11.4f, -1, -0.5f}},
    {"down onto the rig's ball", {10, 4, 0}, {10, 0.4f, 0}},
    {"along the rig through both boxes", {6, 1.1f, 1.6f}, {14, 1.1f, -1.6f}},
    {"down onto the cylinder", {-10, 4, 0.1f}, {-10, -1, 0.1f}},
    {"sideways into the cylinder", {-14, 1, 0.2f}, {-6, 1, 0.2f}},
    {"just above the ground, parallel", {-5, 0.002f, 3}, {5, 0.002f, 3}},
    {"just over the block, parallel", {-5, 1.002f, -10}, {5, 1.002f, -10}},
    {"just under the block's top, parallel", {-5, 0.9f, -10}, {5, 0.9f, -10}},
    {"touching the block's edge", {-1.5f, 0.5f, -10}, {0, 2, -10}},
    {"starting in the ground, heading sideways", {-5, -0.1f, 3}, {5, -0.1f, 3}},
    {"starting deep in the ground", {3, -0.5f, 3}, {3, 3, 3}},
    {"starting in the ground heading down", {3, -0.5f, 3}, {3, -0.8f, 3}},
    {"starting inside the turned box", {0, 1, 10}, {0, 6, 10}},
    {"starting in the ground's rim, heading in", {3, -0.01f, 3}, {3, -2, 3}},
    {"starting in the ground's rim, heading out", {3, -0.01f, 3}, {3, 2, 3}},
    {"past everything", {-30, 5, -30}, {30, 6, 30}},
};

// Bullet casts against a box rounded by its margin and stops within a millimetre of it;
// the slab test meets the sharp box, so the two agree to about that.
TEST(RayCast, MatchesBulletsRayTest) {
    RayWorld world;
    btCollisionWorld& bw = world.w.bullet();
    for (const RayCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const btVector3 a = toBt(c.from), b = toBt(c.to);
        // One callback for each cast, because a callback keeps its closest fraction and would hide
        // farther hits from a second cast.
        Closest bullet(a, b), ours(a, b);
        bw.rayTest(a, b, bullet);
        detail::castRay(bw, a, b, ours);
        // Hit or miss must agree before anything else is compared; after a miss there is no object
        // or normal to look at.
        ASSERT_EQ(ours.hasHit(), bullet.hasHit());
        if (!bullet.hasHit())
            continue;
        EXPECT_EQ(ours.m_collisionObject, bullet.m_collisionObject);
        EXPECT_EQ(ours.child, bullet.child);
        const float length = glm::length(c.to - c.from);
        // Fractions times length give metres, so the tolerance is 2 mm whatever the length. On the
        // first case, 4 m long and hit halfway, that is 0.0005 of the fraction.
        EXPECT_NEAR(ours.m_closestHitFraction * length, bullet.m_closestHitFraction * length,
                    2e-3f);
        // Allows about 2.5 degrees between the normals. Only Bullet's is normalized here; ours has
        // to come with unit length, which the next check holds it to.
        EXPECT_GT(ours.m_hitNormalWorld.dot(bullet.m_hitNormalWorld.normalized()), 0.999f);
        EXPECT_NEAR(ours.m_hitNormalWorld.length(), 1.0f, 1e-5f);
    }
}

// The wheels ask for all their rays at once; each must get what it would alone, whatever
// the others cross.
TEST(RayCast, RaysAskedTogetherGetWhatEachGetsAlone) {
    RayWorld world;
    std::vector<RaySegment> rays;
    for (const RayCase& c : kCases)
        rays.push_back({c.from, c.to});
    // Comes after the table's rays, so indices below std::size(kCases) still name their case in
    // the trace.
    rays.push_back({{3, 2, 3}, {3, 2, 3}}); // no length
    QueryFilter noRigNorGround;
    // Drops the rig by its layer and the ground by its body, so both ways of filtering are tried
    // in one batch.
    noRigNorGround.layerMask = ~(1u << 2);
    noRigNorGround.ignoreBody = world.ground;
    for (const QueryFilter& filter : {QueryFilter{}, noRigNorGround}) {
        std::vector<std::optional<RayHit>> hits;
        world.w.raycastEach(rays, filter, hits);
        // Results are matched to rays by index, so there must be one entry for each ray, misses
        // included.
        ASSERT_EQ(hits.size(), rays.size());
        for (size_t i = 0; i < rays.size(); ++i) {
            SCOPED_TRACE(i < std::size(kCases) ? kCases[i].what : "no length");
            const auto alone = world.w.raycast(rays[i].from, rays[i].to, filter);
            ASSERT_EQ(hits[i].has_value(), alone.has_value());
            if (!alone)
                continue;
            // Compared exactly, with no tolerance: asking for rays together must not change even
            // the last bit of an answer.
            EXPECT_EQ(hits[i]->collider, alone->collider);
            EXPECT_EQ(hits[i]->point, alone->point);
            EXPECT_EQ(hits[i]->normal, alone->normal);
            EXPECT_EQ(hits[i]->distance, alone->distance);
        }
    }
}

// Where Bullet's answer hangs on its tolerance at the rounded edges, a segment that only
// touches the exact box misses it.
TEST(RayCast, TouchingABoxIsNotEnteringIt) {
    // Half extents: the box runs from -1 to 1 in x, -0.5 to 0.5 in y and -2 to 2 in z, and the
    // segments are given in its own frame. The one through an edge follows y = x + 1.5, so it
    // meets the box only at x -1, y 0.5.
    const btVector3 half(1, 0.5f, 2);
    const RayCase cases[] = {
        {"along the top face", {-3, 0.5f, 0}, {3, 0.5f, 0}},
        {"down a side face", {-1, 3, 0.3f}, {-1, -3, 0.3f}},
        {"along an edge", {-1, 0.5f, -5}, {-1, 0.5f, 5}},
        {"through an edge from outside", {-1.5f, 0, 0}, {0, 1.5f, 0}},
        {"of no length, on the rim", {0, 0.49f, 0}, {0, 0.49f, 0}},
    };
    for (const RayCase& c : cases)
        EXPECT_FALSE(detail::rayBox(toBt(c.from), toBt(c.to), half, 0.04f)) << c.what;
    // Coming straight down from y 3, this ends exactly on the top face at y 0.5. The end of the
    // segment counts as part of it, so this is a hit at fraction 1, unlike the segments that slide
    // along a face.
    auto ends = detail::rayBox({0, 3, 0}, {0, 0.5f, 0}, half, 0.04f);
    ASSERT_TRUE(ends) << "a segment ending on the face reaches it";
    EXPECT_FLOAT_EQ(ends->fraction, 1.0f);
}

// What stands in front is passed over by the filter, so the ray must go on to what is
// behind it rather than stop or miss.
TEST(RayCast, FiltersLetTheRayReachWhatIsBehind) {
    PhysicsWorld w;
    BodyId ground = test::addGround(w);
    // Seen from y 6 downwards, the trigger's top is at 3.5, the crate's at 2 and the ground at 0,
    // so the distances are 2.5, 4 and 6 and each filter has a different answer.
    BodyId crate = test::addStaticBox(w, {0, 1, 0}, {2, 2, 2});
    BodyId trigger = test::addStaticBox(w, {0, 3, 0}, {2, 1, 2}, true);
    BodyDesc d;
    d.kind = BodyKind::Kinematic;
    d.pose.position = {5, 0, 0};
    BodyId rig = w.createBody(d);
    ColliderDesc top, bottom;
    top.shape = bottom.shape = ShapeDesc::box({2, 1, 2});
    top.local.position = {0, 2, 0};
    // Only the upper box gets this layer, so masking it out must uncover the lower box of the same
    // body. The filter works on colliders here, not on whole bodies.
    top.layer = 3;
    bottom.local.position = {0, 0.5f, 0};
    ColliderId topId = w.addCollider(rig, top);
    ColliderId bottomId = w.addCollider(rig, bottom);

    const glm::vec3 over(0, 6, 0), under(0, -0.5f, 0);
    auto hit = [&](glm::vec3 from, glm::vec3 to, QueryFilter f) { return w.raycast(from, to, f); };
    auto ignoring = [](BodyId a, BodyId b) {
        QueryFilter f;
        f.ignoreBody = a;
        f.ignoreBody2 = b;
        return f;
    };
    QueryFilter none, triggers, noThree;
    triggers.hitTriggers = true;
    noThree.layerMask = ~(1u << 3);
    const QueryFilter noCrate = ignoring(crate, {});
    // The rig is nowhere near this ray; it fills the first slot so that the crate is ignored
    // through the second.
    const QueryFilter noCrateEither = ignoring(rig, crate);

    ASSERT_TRUE(hit(over, under, none));
    // The trigger stands in front of the crate, yet a default filter passes it by.
    EXPECT_EQ(hit(over, under, none)->body, crate);
    EXPECT_NEAR(hit(over, under, none)->distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit(over, under, triggers)->body, trigger);
    EXPECT_EQ(hit(over, under, noCrate)->body, ground);
    EXPECT_EQ(hit(over, under, noCrateEither)->body, ground);
    EXPECT_NEAR(hit(over, under, noCrate)->distance, 6.0f, 1e-4f);

    const glm::vec3 rigOver(5, 6, 0), rigUnder(5, -0.5f, 0);
    EXPECT_EQ(hit(rigOver, rigUnder, none)->collider, topId);
    EXPECT_EQ(hit(rigOver, rigUnder, noThree)->collider, bottomId);
    // The lower box's top is at y 1, 5 m below the start; the upper one's, at 2.5, would have
    // given 3.5.
    EXPECT_NEAR(hit(rigOver, rigUnder, noThree)->distance, 5.0f, 1e-4f);
    // Here the first slot is left empty, which must not keep the second from working; both boxes
    // of the rig are passed over.
    EXPECT_EQ(hit(rigOver, rigUnder, ignoring({}, rig))->body, ground);
}

} // namespace
} // namespace hb
