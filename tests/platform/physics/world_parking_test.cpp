// Bodies asleep for a while are parked out of Bullet's per-step work. Nothing may show it:
// every pose, event and query must come out as in a world that keeps them all.
#include <gtest/gtest.h>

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

struct YardRun {
    uint64_t hash = 0;
    int mostParked = 0;
    int parkedAtStrike = 0;
    float stackTravel = 0.0f; // the struck stack's top box
    float sweptTravel = 0.0f; // a cone in the kinematic sweeper's way
    // A cone a static wall the game moves comes to overlap: Bullet leaves a sleeping body
    // be when a static object moves into it, but it can no longer stay parked.
    bool shovedParkedBefore = false, shovedParkedAfter = true;
};

int parked(const PhysicsWorld& w, const std::vector<BodyId>& bodies) {
    int n = 0;
    for (BodyId b : bodies)
        n += w.bodyParked(b);
    return n;
}

// Cones (six on a trigger pad, a row touching each other) and stacks of boxes come to rest.
// Then, one after another: rays are cast down at every body every step; the game teleports
// a cone, gives one a push, pushes a box with a force, destroys a cone and switches off a
// cone's collider on the pad; a heavy box is thrown into a stack; a kinematic sweeper drives
// through a row; a static wall the game had never moved is moved into a cone.
YardRun strikeTheYard(bool park) {
    PhysicsWorld w;
    static_cast<detail::DynamicsWorld&>(w.bullet()).parkRestingBodies = park;
    addGround(w);
    addStaticBox(w, {4, 0.5f, 0}, {3, 1, 3}, true); // the pad
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i)
        bodies.push_back(
            addCone(w, {float(i % 4) * 1.2f + 2.2f, 0.0f, float(i / 4) * 1.2f - 1.2f}));
    for (int i = 0; i < 5; ++i) // touching: they park together or not at all
        bodies.push_back(addCone(w, {float(i) * 0.4f - 1.0f, 0.0f, -6.0f}));
    const BodyId inSweep = bodies[12];
    BodyId top{};
    for (int column = 0; column < 3; ++column)
        for (int level = 0; level < 3; ++level) {
            top = addDynamicBox(w, {-4.0f, 0.25f + 0.5f * float(level), float(column) * 0.7f},
                                {0.5f, 0.5f, 0.5f}, 8.0f);
            bodies.push_back(top);
        }
    const BodyId crate = addDynamicBox(w, {-4.0f, 0.25f, 4.0f}, {0.5f, 0.5f, 0.5f}, 8.0f);
    bodies.push_back(crate);
    const BodyId shoved = addCone(w, {8.0f, 0.0f, 6.0f});
    bodies.push_back(shoved);
    const BodyId wall = addStaticBox(w, {8.0f, 0.5f, 8.0f}, {2, 1, 0.3f});
    BodyDesc sd;
    sd.kind = BodyKind::Kinematic;
    sd.pose.position = {-1.0f, 0.4f, -12.0f};
    const BodyId sweeper = w.createBody(sd);
    ColliderDesc sc;
    sc.shape = ShapeDesc::box({0.6f, 0.8f, 0.6f});
    w.addCollider(sweeper, sc);
    const BodyId ball = addDynamicBox(w, {-9, 0.6f, 1.4f}, {0.6f, 0.6f, 0.6f}, 60.0f);
    bodies.push_back(ball);

    const glm::vec3 topStart = w.bodyPose(top).position;
    const glm::vec3 sweptStart = w.bodyPose(inSweep).position;
    YardRun run;
    test::RunHash hash;
    for (int step = 0; step < 900; ++step) {
        if (step == 250)
            w.setBodyPose(bodies[1],
                          Pose{{4.3f, 0.0f, 0.4f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0))});
        if (step == 300)
            w.setVelocity(bodies[6], {0, 0, 3.0f}, {0, 0, 0});
        if (step == 320)
            w.addForce(crate, {0, 0, 2000.0f}, w.bodyPose(crate).position);
        if (step == 340) {
            w.destroyBody(bodies[11]);
            bodies.erase(bodies.begin() + 11);
        }
        if (step == 350) {
            run.parkedAtStrike = parked(w, bodies);
            w.setVelocity(ball, {14.0f, 0, 0}, {0, 0, 0});
        }
        if (step == 360)
            w.setColliderEnabled(ColliderId{5}, false); // a cone's on the pad
        if (step >= 400 && step < 600)
            w.moveKinematic(sweeper, Pose{{-1.0f, 0.4f, -12.0f + 0.05f * float(step - 400)}});
        if (step == 650)
            run.shovedParkedBefore = w.bodyParked(shoved);
        if (step >= 650 && step < 700)
            w.setBodyPose(wall, Pose{{8.0f, 0.5f, 8.0f - 0.034f * float(step - 650)}});
        w.step();
        hash.add(w.events());
        for (BodyId b : bodies) {
            hash.add(w.bodyPose(b));
            const Pose p = w.bodyPose(b);
            auto hit = w.raycast(p.position + glm::vec3(0, 3, 0), p.position - glm::vec3(0, 1, 0));
            hash.add(hit ? hit->body : BodyId{});
            hash.add(hit ? hit->point : glm::vec3(0.0f));
        }
        run.mostParked = std::max(run.mostParked, parked(w, bodies));
    }
    run.hash = hash.h;
    run.stackTravel = glm::length(w.bodyPose(top).position - topStart);
    run.sweptTravel = glm::length(w.bodyPose(inSweep).position - sweptStart);
    run.shovedParkedAfter = w.bodyParked(shoved);
    return run;
}

TEST(ParkedBodies, StepBitForBitAsBodiesKeptInBullet) {
    const YardRun parking = strikeTheYard(true);
    const YardRun keeping = strikeTheYard(false);
    EXPECT_EQ(parking.hash, keeping.hash);
    EXPECT_EQ(keeping.mostParked, 0);
    EXPECT_GE(parking.parkedAtStrike, 20) << "the strikes should have met parked bodies";
    EXPECT_GT(parking.stackTravel, 0.3f) << "the thrown box should have woken the stack";
    EXPECT_GT(parking.sweptTravel, 0.3f) << "the sweeper should have pushed the row";
    EXPECT_TRUE(parking.shovedParkedBefore);
    EXPECT_FALSE(parking.shovedParkedAfter);
}

TEST(ParkedBodies, TheSameRunTwiceGivesTheSameBits) {
    EXPECT_EQ(strikeTheYard(true).hash, strikeTheYard(true).hash);
}

// A cone standing in a trigger, left five seconds to come to rest.
class ParkedConeInATrigger : public ::testing::Test {
  protected:
    PhysicsWorld w;
    BodyId cone;
    TriggerLog log;
    ParkedConeInATrigger() {
        addGround(w);
        addStaticBox(w, {0, 0.5f, 0}, {3, 1, 3}, true);
        cone = addCone(w, {0, 0.0f, 0});
        stepFor(w, 5.0f, &log);
    }
};

// A parked cone inside a trigger: a stay every step while parked, no exit until it is pushed.
TEST_F(ParkedConeInATrigger, AConeParkedInATriggerStaysInsideUntilPushedOut) {
    ASSERT_TRUE(w.bodyParked(cone));
    const int staysBefore = log.stays;
    stepFor(w, 10.0f, &log);
    EXPECT_TRUE(w.bodyParked(cone));
    EXPECT_EQ(log.stays - staysBefore, 500);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3"}));

    w.setVelocity(cone, {0, 0, 4.0f}, {0, 0, 0});
    EXPECT_FALSE(w.bodyParked(cone)) << "what the game changes comes back first";
    stepFor(w, 2.0f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3"}));
}

// Steps stepped without tracking may carry a cone out of a trigger and park it again
// outside: the next tracked step must still see it gone.
TEST_F(ParkedConeInATrigger, AConeParkedAgainDuringUntrackedStepsHasLeftItsTrigger) {
    ASSERT_TRUE(w.bodyParked(cone));
    w.setVelocity(cone, {0, 0, 4.0f}, {0, 0, 0});
    for (int i = 0; i < 400; ++i)
        w.step(PhysicsWorld::kStep, false);
    ASSERT_TRUE(w.bodyParked(cone)) << "at rest outside again";
    ASSERT_GT(w.bodyPose(cone).position.z, 2.0f);
    stepFor(w, 0.1f, &log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2-3", "exit 2-3"}));
}

// Queries meet a parked body where it lies, and where the game puts it.
TEST(ParkedBodies, RaysHitAParkedBodyAndFindItWhereTheGamePutsIt) {
    PhysicsWorld w;
    addGround(w);
    BodyId box = addDynamicBox(w, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    stepFor(w, 5.0f);
    ASSERT_TRUE(w.bodyParked(box));
    auto down = [&](float x) { return w.raycast({x, 3, 0}, {x, -1, 0}); };
    ASSERT_TRUE(down(0.0f));
    EXPECT_EQ(down(0.0f)->body, box);

    w.setBodyPose(box, Pose{{6, 0.25f, 0}});
    ASSERT_TRUE(down(6.0f));
    EXPECT_EQ(down(6.0f)->body, box);
    ASSERT_TRUE(down(0.0f));
    EXPECT_NE(down(0.0f)->body, box);
    stepFor(w, 1.0f);
    EXPECT_NEAR(w.bodyPose(box).position.y, 0.25f, 0.01f) << "it lands where it was put";
}

// Every way a body leaves the world works on a parked one, with its trigger exits.
TEST(ParkedBodies, AParkedBodyCanBeTakenApart) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 0.5f, 0}, {6, 1, 3}, true);
    std::vector<BodyId> cones;
    for (int i = 0; i < 4; ++i)
        cones.push_back(addCone(w, {float(i) * 1.2f - 1.8f, 0.0f, 0.0f}));
    TriggerLog log;
    stepFor(w, 5.0f, &log);
    for (BodyId c : cones)
        ASSERT_TRUE(w.bodyParked(c));
    ASSERT_EQ(log.enters, 4);
    const float restingY = w.bodyPose(cones[3]).position.y;

    w.destroyBody(cones[0]);
    w.setColliderEnabled(ColliderId{4}, false); // the second cone's
    w.removeCollider(ColliderId{5});            // the third cone's
    ColliderDesc more;
    more.shape = ShapeDesc::sphere(0.2f);
    more.local.position = {0, 0.9f, 0};
    w.addCollider(cones[3], more);
    stepFor(w, 3.0f, &log);
    EXPECT_EQ(log.exits, 3);
    EXPECT_TRUE(w.bodyAsleep(cones[3]) || w.bodyParked(cones[3]));
    EXPECT_NEAR(w.bodyPose(cones[3]).position.y, restingY, 0.01f) << "no pop, no fall";
}

} // namespace
} // namespace hb
