/*
 * Checks which trigger events the world reports as colliders meet, rest, move and disappear. Each
 * test builds a fresh world, acts on it between steps and reads the events through a TriggerLog,
 * which also fails on a stay or exit without an enter. Expected lines such as "enter 2-3" name
 * colliders by number, so adding or reordering colliders in a scene changes what must be expected.
 * Two parameterized suites run one scene against a table of game actions.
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
using test::TriggerLog;

ColliderId firstCollider(PhysicsWorld& w, BodyId b, int guess) {
    // Colliders are numbered in creation order; the tests create one per body in order.
    ColliderId id{static_cast<uint32_t>(guess)};
    // A wrong guess fails the test here but does not stop it; the guessed id is returned all the
    // same.
    EXPECT_EQ(w.colliderBody(id), b);
    return id;
}

TEST(PhysicsTriggers, BodyFallingThroughVolumeEntersStaysAndExitsOnce) {
    PhysicsWorld w;
    addGround(w);                                                  // collider 1
    // The volume spans y 2.5 to 3.5, so the falling box, 0.5 high, overlaps it while its centre is
    // between 3.75 and 2.25.
    BodyId volume = addStaticBox(w, {0, 3, 0}, {2, 1, 2}, true);   // collider 2
    BodyId ball = addDynamicBox(w, {0, 6, 0}, {0.5f, 0.5f, 0.5f}); // collider 3
    ColliderId v = firstCollider(w, volume, 2), b = firstCollider(w, ball, 3);
    TriggerLog log;
    stepFor(w, 3.0f, &log);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3"}));
    EXPECT_GT(log.stays, 3);
    EXPECT_TRUE(log.inside.empty());
    (void)v;
    (void)b;
}

TEST(PhysicsTriggers, StayIsReportedEveryStepWhileInsideEvenWhenTheBodySleeps) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 0.5f, 0}, {3, 1, 3}, true);
    addDynamicBox(w, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
    TriggerLog log;
    stepFor(w, 1.0f, &log);
    ASSERT_EQ(log.enters, 1);
    int before = log.stays;
    stepFor(w, 4.0f, &log); // long enough for the box to fall asleep
    // Exactly one stay for each of the 200 steps in four seconds: a single step missed once the
    // box sleeps would show.
    EXPECT_EQ(log.stays - before, 200);
    EXPECT_EQ(log.exits, 0);
}

TEST(PhysicsTriggers, TriggerMeetsTriggerOnAMovingBody) {
    PhysicsWorld w;
    // There is no ground in this scene, so the static trigger is collider 1.
    addStaticBox(w, {0, 1, 0}, {1, 1, 1}, true); // collider 1
    BodyDesc k;
    k.kind = BodyKind::Kinematic;
    k.pose.position = {-5, 1, 0};
    BodyId mover = w.createBody(k);
    ColliderDesc sensor;
    sensor.shape = ShapeDesc::sphere(0.4f);
    sensor.isTrigger = true;
    sensor.local.position = {0, 0, 0};
    w.addCollider(mover, sensor); // collider 2
    TriggerLog log;
    for (int i = 0; i < 100; ++i) {
        // The target is set before each step and advances by 0.1, from -4.9 to 5. Sphere and box
        // overlap while the centre is within 0.4 + 0.5 = 0.9 of x 0, so the run ends well clear of
        // the box.
        w.moveKinematic(mover, Pose{{-5.0f + 0.1f * static_cast<float>(i + 1), 1, 0}});
        w.step();
        log.read(w.events());
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 1-2", "exit 1-2"}));
}

TEST(PhysicsTriggers, ChildTriggerFollowsItsDynamicBody) {
    PhysicsWorld w;
    addGround(w); // 1
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.mass = 100;
    d.pose.position = {0, 0.5f, 0};
    BodyId sled = w.createBody(d);
    ColliderDesc hull;
    hull.shape = ShapeDesc::box({1, 1, 1});
    // Without friction the ground does not brake the sled, and one push at speed 4 can carry it
    // past z 8 in three seconds.
    hull.friction = 0.0f;
    w.addCollider(sled, hull); // 2
    ColliderDesc nose;
    nose.shape = ShapeDesc::box({0.4f, 0.4f, 0.4f});
    nose.isTrigger = true;
    nose.local.position = {1.5f, 0.5f, 0}; // off to the side, at the post's height
    w.addCollider(sled, nose);             // 3
    // The post spans x 1.2 to 1.8 and reaches up to y 1. The nose covers x 1.3 to 1.7 from y 0.8
    // up, so it meets the post but not the ground, while the hull, ending at x 0.5, passes beside
    // it.
    addStaticBox(w, {1.5f, 0.5f, 6}, {0.6f, 1, 0.6f}, false); // 4: a post in the nose's path
    TriggerLog log;
    stepFor(w, 0.2f, &log);
    w.setVelocity(sled, {0, 0, 4}, {0, 0, 0});
    stepFor(w, 3.0f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 3-4", "exit 3-4"}));
    EXPECT_GT(w.bodyPose(sled).position.z, 8.0f);
}

// A body standing still leaves its triggers where they are from step to step; whatever the
// game changes on it must still carry the trigger onto the post.
struct StillBodyCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. Each case gets both ids
    // and uses what it needs.
    void (*act)(PhysicsWorld&, BodyId body, ColliderId trigger);
};

class PhysicsStillBodyTrigger : public ::testing::TestWithParam<StillBodyCase> {};

TEST_P(PhysicsStillBodyTrigger, FindsThePostOnceTheGameMovesIt) {
    PhysicsWorld w;
    addStaticBox(w, {3, 1, 0}, {1, 1, 1}); // collider 1
    BodyDesc k;
    k.kind = BodyKind::Kinematic;
    k.pose.position = {0, 1, 0};
    BodyId still = w.createBody(k);
    ColliderDesc sensor;
    sensor.shape = ShapeDesc::sphere(0.4f);
    sensor.isTrigger = true;
    ColliderId trigger = w.addCollider(still, sensor); // collider 2
    TriggerLog log;
    for (int i = 0; i < 30; ++i) {
        w.step();
        log.read(w.events());
    }
    // The post begins at x 2.5 and the sphere reaches only 0.4, so nothing may be reported before
    // the action.
    ASSERT_TRUE(log.lines.empty());
    GetParam().act(w, still, trigger);
    // The second step shows that the pair holds: another enter or an exit would add a line.
    for (int i = 0; i < 2; ++i) {
        w.step();
        log.read(w.events());
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 1-2"}));
}

// The last argument makes each case's `name` part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStillBodyTrigger,
    ::testing::Values(
        StillBodyCase{"localPose",
                      [](PhysicsWorld& w, BodyId, ColliderId c) {
                          w.setColliderLocalPose(c, Pose{{3, 0, 0}});
                      }},
        StillBodyCase{"shape",
                      [](PhysicsWorld& w, BodyId, ColliderId c) {
                          // The body stays at x 0; a radius of 2.8 reaches past the post's near
                          // face at 2.5.
                          w.setColliderShape(c, ShapeDesc::sphere(2.8f));
                      }},
        StillBodyCase{"teleport",
                      [](PhysicsWorld& w, BodyId b, ColliderId) {
                          w.setBodyPose(b, Pose{{3, 1, 0}});
                      }},
        StillBodyCase{"glide",
                      [](PhysicsWorld& w, BodyId b, ColliderId) {
                          w.moveKinematic(b, Pose{{3, 1, 0}});
                      }},
        StillBodyCase{"centreOfMass", [](PhysicsWorld& w, BodyId b, ColliderId c) {
                          // Not a move of the body, but its colliders are laid out afresh.
                          w.setCentreOfMass(b, glm::vec3(-2, 0, 0));
                          // The pose counts from the body's origin, which puts the trigger at x 3
                          // on the post. Counted from the centre of mass at -2 it would lie at x 1
                          // and miss.
                          w.setColliderLocalPose(c, Pose{{3, 0, 0}});
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemovalCase {
    const char* name;
    void (*act)(PhysicsWorld&, BodyId body, ColliderId collider);
};

class PhysicsTriggerRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PhysicsTriggerRemoval, LeavingTheWorldEndsThePair) {
    PhysicsWorld w;
    addGround(w);                                                    // 1
    addStaticBox(w, {0, 0.5f, 0}, {3, 1, 3}, true);                  // 2
    BodyId box = addDynamicBox(w, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}); // 3
    TriggerLog log;
    stepFor(w, 0.5f, &log);
    ASSERT_EQ(log.enters, 1);
    // The pair ends between steps, so the exit can only be read after the next one, when the
    // collider may already be gone.
    GetParam().act(w, box, ColliderId{3});
    stepFor(w, 0.5f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3"}));
    EXPECT_TRUE(log.inside.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggerRemoval,
    ::testing::Values(RemovalCase{"disable", [](PhysicsWorld& w, BodyId,
                                                ColliderId c) { w.setColliderEnabled(c, false); }},
                      RemovalCase{"removeCollider", [](PhysicsWorld& w, BodyId,
                                                       ColliderId c) { w.removeCollider(c); }},
                      RemovalCase{"destroyBody",
                                  [](PhysicsWorld& w, BodyId b, ColliderId) { w.destroyBody(b); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTriggers, ReenablingInsideGivesExitThenEnter) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 0.5f, 0}, {3, 1, 3}, true);
    addDynamicBox(w, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
    TriggerLog log;
    stepFor(w, 0.5f, &log);
    // Off and on again with no step between: the overlap looks unchanged to the next step, yet the
    // old pair must end and a new one begin.
    w.setColliderEnabled(ColliderId{2}, false);
    w.setColliderEnabled(ColliderId{2}, true);
    stepFor(w, 0.1f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3", "enter 2-3"}));
}

TEST(PhysicsTriggers, StaticTriggerIgnoresStaticColliders) {
    PhysicsWorld w;
    addGround(w);
    // The box reaches down to y -1.5 and the ground's top is at 0, so they do overlap and only the
    // rule for static pairs keeps the log empty.
    addStaticBox(w, {0, 0, 0}, {3, 3, 3}, true); // overlaps the ground, both static
    TriggerLog log;
    stepFor(w, 0.2f, &log);
    EXPECT_EQ(log.enters, 0);
}

TEST(PhysicsTriggers, IgnoredLayersDoNotMeet) {
    PhysicsWorld w;
    w.setLayerIgnore(3, 4, true);
    addGround(w, 4);
    addStaticBox(w, {0, 2, 0}, {2, 1, 2}, true, 4);
    BodyId box = addDynamicBox(w, {0, 4, 0}, {0.5f, 0.5f, 0.5f}, 10.0f, 3);
    TriggerLog log;
    stepFor(w, 1.5f, &log);
    EXPECT_EQ(log.enters, 0);
    // Resting on the ground would leave the centre near 0.25. Being below -1 also proves the box
    // went through the trigger at y 1.5 to 2.5, so the zero enters are not due to a run cut short.
    EXPECT_LT(w.bodyPose(box).position.y, -1.0f); // fell through the ground too
}

} // namespace
} // namespace hb
