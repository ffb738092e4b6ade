/*
 * Checks what bodies do when they touch, from enter events and resting heights to kinematic
 * pushing, raycasts and mass properties. Scenes are built by hand in a fresh world, stepped, then
 * read back through poses, events or queries. Events describe the latest step only, so a test that
 * counts them must read them between steps. Collider ids count up from 1 in order of creation, and
 * some tests rely on that, so adding a collider earlier in such a scene shifts the ids it expects.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_world.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addDynamicBox;
using test::addGround;
using test::addStaticBox;
using test::stepFor;

// Gathers the enters of a whole run by copying them out after each step, before the next step
// replaces them. Adding 0.5 rounds the step count, so a quotient just under 250 for 5 s does not
// lose a step.
std::vector<ContactEvent> collectEnters(PhysicsWorld& w, float seconds) {
    std::vector<ContactEvent> all;
    int n = static_cast<int>(seconds / PhysicsWorld::kStep + 0.5f);
    for (int i = 0; i < n; ++i) {
        w.step();
        const auto& e = w.events().collisionEnter;
        all.insert(all.end(), e.begin(), e.end());
    }
    return all;
}

TEST(PhysicsContacts, LandingIsOneEnterAndRestingDoesNotFlicker) {
    PhysicsWorld w;
    addGround(w);                           // 1
    addDynamicBox(w, {0, 2, 0}, {1, 1, 1}); // 2
    auto enters = collectEnters(w, 5.0f);
    // Exactly one over 250 steps: neither settling nor lying still may end the contact and begin
    // it again.
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].pair, (ColliderPair{ColliderId{1}, ColliderId{2}}));
    // The normal points from b (the box) to a (the ground).
    EXPECT_LT(enters[0].normal.y, -0.9f);
    // The box falls 1.5 m and arrives at about 5.4 m/s, so this must be the speed of the impact,
    // not what is left once the contact has been resolved.
    EXPECT_GT(glm::length(enters[0].relativeVelocity), 3.0f);
}

TEST(PhysicsContacts, SlidingAlongAWallStaysOneContact) {
    PhysicsWorld w;
    addGround(w);                                             // 1
    addStaticBox(w, {0.8f, 1, 0}, {0.3f, 2, 40});             // 2: a long wall beside the box
    BodyId box = addDynamicBox(w, {0, 0.5f, -15}, {1, 1, 1}); // 3
    stepFor(w, 0.3f);
    int wallEnters = 0;
    // 150 steps at 5 m/s carry the box 15 m, from z = -15 to about 0, well inside a wall that ends
    // at z = 20. Contact points change along the way, but the collider pair does not, so only the
    // first touch counts.
    for (int i = 0; i < 150; ++i) {
        // Pressed sideways into the wall while sliding along it.
        w.setVelocity(box, {0.5f, w.linearVelocity(box).y, 5.0f}, {0, 0, 0});
        w.step();
        for (const ContactEvent& e : w.events().collisionEnter)
            if (e.pair.a == ColliderId{2} || e.pair.b == ColliderId{2})
                ++wallEnters;
    }
    EXPECT_EQ(wallEnters, 1);
}

TEST(PhysicsContacts, KinematicBodyIsNotMovedByWhatLandsOnIt) {
    PhysicsWorld w;
    addGround(w);
    BodyDesc k;
    k.kind = BodyKind::Kinematic;
    k.pose.position = {0, 1, 0};
    BodyId platform = w.createBody(k);
    ColliderDesc c;
    c.shape = ShapeDesc::box({2, 0.2f, 2});
    w.addCollider(platform, c);
    BodyId heavy = addDynamicBox(w, {0, 4, 0}, {1, 1, 1}, 5000.0f);
    stepFor(w, 3.0f);
    // Exact equality on purpose: even a 5 t load may not shift the platform by a rounding error.
    EXPECT_EQ(w.bodyPose(platform).position, glm::vec3(0, 1, 0));
    // Platform top at 1.1 plus half the box gives 1.6.
    EXPECT_NEAR(w.bodyPose(heavy).position.y, 1.6f, 0.05f); // resting on the platform
}

TEST(PhysicsContacts, MovingKinematicBodyPushesDynamicOnes) {
    PhysicsWorld w;
    addGround(w);
    BodyDesc k;
    k.kind = BodyKind::Kinematic;
    k.pose.position = {0, 0.5f, -3};
    BodyId pusher = w.createBody(k);
    ColliderDesc c;
    c.shape = ShapeDesc::box({2, 1, 0.5f});
    w.addCollider(pusher, c);
    BodyId box = addDynamicBox(w, {0, 0.5f, 0}, {1, 1, 1});
    stepFor(w, 0.2f);
    for (int i = 0; i < 100; ++i) {
        // A new target before each step, 5 cm further on, amounts to 2.5 m/s. The i + 1 makes the
        // last target -3 + 5 = 2, which the pusher must have reached when the loop ends.
        w.moveKinematic(pusher, Pose{{0, 0.5f, -3.0f + 0.05f * static_cast<float>(i + 1)}});
        w.step();
    }
    EXPECT_GT(w.bodyPose(box).position.z, 1.5f);
    EXPECT_NEAR(w.bodyPose(pusher).position.z, 2.0f, 1e-4f);
}

TEST(PhysicsContacts, BecomingKinematicFreezesABody) {
    PhysicsWorld w;
    addGround(w);
    BodyId box = addDynamicBox(w, {0, 5, 0}, {1, 1, 1});
    // Long enough for the box to be falling when it is switched, so the freeze has a real velocity
    // to cancel.
    stepFor(w, 0.3f);
    w.setBodyKind(box, BodyKind::Kinematic);
    Pose frozen = w.bodyPose(box);
    stepFor(w, 1.0f);
    EXPECT_EQ(w.bodyPose(box), frozen);
    // Switching back must let gravity act again; the box has about 4 m left to fall, which takes
    // under a second.
    w.setBodyKind(box, BodyKind::Dynamic);
    stepFor(w, 2.0f);
    EXPECT_NEAR(w.bodyPose(box).position.y, 0.5f, 0.05f);
}

TEST(PhysicsContacts, RaycastNamesTheChildColliderOfACompound) {
    PhysicsWorld w;
    BodyDesc d;
    d.kind = BodyKind::Kinematic;
    BodyId body = w.createBody(d);
    ColliderDesc left, right, sensor;
    left.shape = right.shape = ShapeDesc::box({1, 1, 1});
    left.local.position = {-2, 0, 0};
    right.local.position = {2, 0, 0};
    right.layer = 5;
    sensor.shape = ShapeDesc::sphere(1.0f);
    sensor.isTrigger = true;
    sensor.local.position = {0, 0, 0};
    ColliderId l = w.addCollider(body, left);
    ColliderId r = w.addCollider(body, right);
    ColliderId s = w.addCollider(body, sensor);

    // No step has run yet: queries must see colliders as soon as they are added.
    auto hitL = w.raycast({-2, 5, 0}, {-2, -5, 0});
    auto hitR = w.raycast({2, 5, 0}, {2, -5, 0});
    ASSERT_TRUE(hitL && hitR);
    EXPECT_EQ(hitL->collider, l);
    EXPECT_EQ(hitR->collider, r);
    // From y = 5 down to the box's top face at 0.5.
    EXPECT_NEAR(hitL->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hitL->point.y, 0.5f, 1e-3f);
    EXPECT_GT(hitL->normal.y, 0.99f);

    QueryFilter noFive;
    // Clears bit 5, the layer of the right box, and leaves the other layers visible.
    noFive.layerMask = ~(1u << 5);
    EXPECT_FALSE(w.raycast({2, 5, 0}, {2, -5, 0}, noFive));
    EXPECT_FALSE(w.raycast({0, 5, 0}, {0, -5, 0})); // triggers are skipped by default
    QueryFilter triggers;
    triggers.hitTriggers = true;
    // At x = 0 the ray can meet only the sensor, since the boxes begin at 1.5 on either side.
    auto hitS = w.raycast({0, 5, 0}, {0, -5, 0}, triggers);
    ASSERT_TRUE(hitS);
    EXPECT_EQ(hitS->collider, s);
    QueryFilter notMe;
    // Ignoring the body drops its colliders together, so the ray that hit the left box now finds
    // nothing.
    notMe.ignoreBody = body;
    EXPECT_FALSE(w.raycast({-2, 5, 0}, {-2, -5, 0}, notMe));
}

TEST(PhysicsContacts, FastSmallBodyDoesNotPassAThinBarrier) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 1, 5}, {4, 2, 0.3f}); // the barrier
    BodyId cone = addDynamicBox(w, {0, 0.6f, 0}, {0.3f, 0.3f, 0.3f}, 2.0f);
    // One step covers more than the barrier and the box are thick together, 0.6 m, so testing
    // overlap only at the end of steps could miss the barrier.
    w.setVelocity(cone, {0, 0, 60}, {0, 0, 0}); // 1.2 m per step
    stepFor(w, 1.0f);
    EXPECT_LT(w.bodyPose(cone).position.z, 5.0f);
}

TEST(PhysicsContacts, TriangleMeshGroundCarriesBodies) {
    PhysicsWorld w;
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles are wound so that their normals point up, and they share the diagonal where x
    // equals z.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    BodyId ground = w.createBody(BodyDesc{});
    ColliderDesc c;
    c.shape = ShapeDesc::triangleMesh(mesh);
    ColliderId g = w.addCollider(ground, c);
    // Lands across that shared diagonal and so touches both triangles, yet the single enter
    // expected below is for the mesh as one collider.
    BodyId box = addDynamicBox(w, {3, 2, 3}, {1, 1, 1});
    auto enters = collectEnters(w, 2.0f);
    EXPECT_NEAR(w.bodyPose(box).position.y, 0.5f, 0.03f);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].pair.a, g);
    auto hit = w.raycast({1, 5, 1}, {1, -5, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, g);
}

TEST(PhysicsContacts, CentreOfMassAndMassAreTheBodysOwn) {
    PhysicsWorld w;
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.mass = 8000;
    d.pose.position = {1, 2, 3};
    BodyId body = w.createBody(d);
    ColliderDesc a, b;
    a.shape = b.shape = ShapeDesc::box({1, 1, 1});
    a.local.position = {0, 0, 0};
    b.local.position = {0, 0, 2};
    w.addCollider(body, a);
    w.addCollider(body, b);
    // Two equal boxes at local z 0 and 2 balance at 1, which the body's position at z = 3 turns
    // into 4.
    EXPECT_NEAR(w.centreOfMassWorld(body).z, 4.0f, 1e-5f);
    // Given in the body's frame, this replaces the centre derived from the colliders: 3 + 0.5 =
    // 3.5.
    w.setCentreOfMass(body, glm::vec3(0, -0.5f, 0.5f));
    EXPECT_NEAR(w.centreOfMassWorld(body).z, 3.5f, 1e-5f);
    EXPECT_NEAR(w.bodyPose(body).position.z, 3.0f, 1e-5f); // the body's own frame stays
    // The mass stays as described, whatever colliders were added or wherever the centre was moved.
    EXPECT_EQ(w.mass(body), 8000.0f);
}

} // namespace
} // namespace hb
