// Bodies at rest: Bullet puts them to sleep and the world then spends next to nothing on
// them. Everything that can reach a sleeping body must still find it as it is.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/character_capsule.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addDynamicBox;
using test::addGround;
using test::addCone;
using test::addStaticBox;
using test::stepFor;
using test::TriggerLog;

int asleep(const PhysicsWorld& w, const std::vector<BodyId>& bodies) {
    int n = 0;
    for (BodyId b : bodies)
        n += w.bodyAsleep(b);
    return n;
}

struct YardRun {
    uint64_t hash = 0;
    int mostAsleep = 0;
    float stackTravel = 0.0f; // how far the struck stack's top box went
};

// Cones and stacks of boxes come to rest and sleep, some of them on a trigger pad; then the
// game teleports one sleeping cone, gives another a push, and a heavy box is thrown into a
// stack. Every pose and every event of every step goes into the hash.
YardRun restAndStrike(bool skipResting) {
    PhysicsWorld w;
    static_cast<detail::DynamicsWorld&>(w.bullet()).skipRestingBodies = skipResting;
    addGround(w);
    addStaticBox(w, {4, 0.5f, 0}, {3, 1, 3}, true); // the pad
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i)
        bodies.push_back(
            addCone(w, {float(i % 4) * 1.2f + 2.2f, 0.0f, float(i / 4) * 1.2f - 1.2f}));
    BodyId top{};
    for (int column = 0; column < 3; ++column)
        for (int level = 0; level < 3; ++level) {
            top = addDynamicBox(w, {-4.0f, 0.25f + 0.5f * float(level), float(column) * 0.7f},
                                {0.5f, 0.5f, 0.5f}, 8.0f);
            bodies.push_back(top);
        }
    const glm::vec3 topStart = w.bodyPose(top).position;
    BodyId ball = addDynamicBox(w, {-9, 0.6f, 1.4f}, {0.6f, 0.6f, 0.6f}, 60.0f);
    bodies.push_back(ball);

    YardRun run;
    test::RunHash hash;
    for (int step = 0; step < 700; ++step) {
        if (step == 250)
            w.setBodyPose(bodies[1],
                          Pose{{4.3f, 0.0f, 0.4f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0))});
        if (step == 300)
            w.setVelocity(bodies[6], {0, 0, 3.0f}, {0, 0, 0});
        if (step == 350)
            w.setVelocity(ball, {14.0f, 0, 0}, {0, 0, 0});
        w.step();
        hash.add(w.events());
        for (BodyId b : bodies)
            hash.add(w.bodyPose(b));
        run.mostAsleep = std::max(run.mostAsleep, asleep(w, bodies));
    }
    run.hash = hash.h;
    run.stackTravel = glm::length(w.bodyPose(top).position - topStart);
    return run;
}

TEST(PhysicsSleep, RestingBodiesStepBitForBitAsInPlainBullet) {
    const YardRun skipping = restAndStrike(true);
    const YardRun plain = restAndStrike(false);
    EXPECT_EQ(skipping.hash, plain.hash);
    EXPECT_GE(skipping.mostAsleep, 20) << "the run should have had sleeping bodies to skip";
    EXPECT_GT(skipping.stackTravel, 0.3f) << "the thrown box should have woken the stack";
}

// A sleeping body keeps its velocities at exactly zero; any other state is left to Bullet.
TEST(PhysicsSleep, OnlyBodiesAsleepAtRestAreSkipped) {
    PhysicsWorld w;
    addGround(w);
    BodyId box = addDynamicBox(w, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    stepFor(w, 4.0f);
    const btRigidBody& rb = *w.rigidBody(box);
    ASSERT_TRUE(w.bodyAsleep(box));
    EXPECT_TRUE(detail::DynamicsWorld::restsUntouched(rb));
    // A nudge that does not wake it: Bullet would damp that velocity, so it is not skipped.
    w.rigidBody(box)->setLinearVelocity(btVector3(0, 0, 0.01f));
    EXPECT_FALSE(detail::DynamicsWorld::restsUntouched(rb));
    w.rigidBody(box)->setLinearVelocity(btVector3(-0.0f, 0, 0));
    EXPECT_FALSE(detail::DynamicsWorld::restsUntouched(rb)) << "-0 is not what Bullet leaves";
    w.wake(box);
    EXPECT_FALSE(detail::DynamicsWorld::restsUntouched(rb));
}

TEST(PhysicsSleep, AConeAsleepInATriggerStaysInsideUntilPushedOut) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 0.5f, 0}, {3, 1, 3}, true);
    BodyId cone = addCone(w, {0, 0.0f, 0});
    addStaticBox(w, {0, 0.5f, 8}, {3, 1, 1}); // a wall that stops it once pushed out
    TriggerLog log;
    stepFor(w, 4.0f, &log);
    ASSERT_TRUE(w.bodyAsleep(cone));
    ASSERT_EQ(log.lines, (std::vector<std::string>{"enter 2-3"}));
    const int staysBefore = log.stays;
    stepFor(w, 10.0f, &log);
    EXPECT_EQ(log.stays - staysBefore, 500) << "a stay every step while it sleeps";
    EXPECT_EQ(log.exits, 0);
    EXPECT_TRUE(w.bodyAsleep(cone));

    w.setVelocity(cone, {0, 0, 4.0f}, {0, 0, 0});
    stepFor(w, 2.0f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3"}));
    EXPECT_GT(w.bodyPose(cone).position.z, 2.0f);
}

// The game moves a sleeping body: queries see it at the new place at once, and the next
// step meets what it now touches.
TEST(PhysicsSleep, ASleepingBodyMovedByTheGameIsFoundWhereItWasPut) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {6, 0.5f, 0}, {2, 1, 2}, true);
    BodyId box = addDynamicBox(w, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    TriggerLog log;
    stepFor(w, 4.0f, &log);
    ASSERT_TRUE(w.bodyAsleep(box));
    auto down = [&](float x) { return w.raycast({x, 3, 0}, {x, -1, 0}); };
    ASSERT_TRUE(down(0.0f) && down(0.0f)->body == box) << "a sleeping body is hit by rays";

    w.setBodyPose(box, Pose{{6, 0.25f, 0}});
    auto there = down(6.0f);
    ASSERT_TRUE(there);
    EXPECT_EQ(there->body, box);
    EXPECT_NEAR(there->point.y, 0.5f, 1e-3f);
    auto here = down(0.0f);
    ASSERT_TRUE(here);
    EXPECT_NE(here->body, box);

    w.step();
    log.read(w.events());
    EXPECT_EQ(log.enters, 1) << "the trigger meets it at the first step";
}

// The character's sweeps and overlap tests find sleeping bodies like awake ones.
TEST(PhysicsSleep, TheCharacterIsStoppedByASleepingBox) {
    PhysicsWorld w;
    addGround(w);
    BodyId crate = addDynamicBox(w, {0, 0.5f, 3}, {4, 1, 0.6f}, 2000.0f);
    stepFor(w, 4.0f);
    ASSERT_TRUE(w.bodyAsleep(crate));
    CharacterCapsule c(w, Pose{{0, 0.01f, 0}}, CharacterDesc{});
    for (int i = 0; i < 60; ++i)
        c.move({0, 0, 2}, 1.0f / 60.0f);
    EXPECT_LT(c.pose().position.z, 3.0f - 0.3f - 0.3f + 0.05f);
}

} // namespace
} // namespace hb
