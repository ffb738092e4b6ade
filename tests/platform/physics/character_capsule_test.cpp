/*
 * Moves a character capsule through small worlds built in code and checks where it comes to rest
 * and what it touches. The capsule is moved once a frame, while the physics world is stepped less
 * often, so the two must work at different rates.
 */
#include <gtest/gtest.h>

#include "platform/physics/character_capsule.hpp"
#include "platform/physics/physics_world.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addGround;
using test::addStaticBox;

constexpr float kFrame = 1.0f / 60.0f;

void walk(PhysicsWorld& w, CharacterCapsule& c, glm::vec3 v, float seconds) {
    // Rounded to the nearest frame, as the division may land just below a whole number.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        c.move(v, kFrame);
        if (i % 6 == 0)
            w.step(); // physics runs at its own rate
    }
}

TEST(PhysicsCharacter, FallsOntoTheGroundAndStandsThere) {
    PhysicsWorld w;
    addGround(w);
    CharacterCapsule c(w, Pose{{0, 3, 0}}, CharacterDesc{});
    // The given velocity is zero, so the fall from height 3 has to come from the capsule itself.
    walk(w, c, {0, 0, 0}, 2.0f);
    EXPECT_TRUE(c.grounded());
    EXPECT_NEAR(c.pose().position.y, 0.0f, 0.03f);
    walk(w, c, {0, 0, 0}, 2.0f);
    EXPECT_NEAR(c.pose().position.y, 0.0f, 0.03f); // no sinking, no hovering
}

TEST(PhysicsCharacter, WalksAtTheGivenSpeedAndStopsAtAWall) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 1, 5}, {10, 2, 0.4f});
    CharacterCapsule c(w, Pose{{0, 0.01f, 0}}, CharacterDesc{});
    walk(w, c, {0, 0, 2}, 1.0f);
    EXPECT_NEAR(c.pose().position.z, 2.0f, 0.1f);
    walk(w, c, {0, 0, 2}, 3.0f);
    // The wall face is at z = 4.8; the capsule's radius keeps it 0.3 short.
    EXPECT_NEAR(c.pose().position.z, 4.5f, 0.05f);
    // walk() drops its results, so one more push into the wall is needed to read the contact
    // flags.
    MoveResult r = c.move({0, 0, 2}, kFrame);
    EXPECT_TRUE(r.sides);
    EXPECT_TRUE(r.grounded);
}

TEST(PhysicsCharacter, SlidesAlongAWallWalkedIntoAtAnAngle) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 1, 2}, {20, 2, 0.4f});
    CharacterCapsule c(w, Pose{{0, 0.01f, 0}}, CharacterDesc{});
    walk(w, c, {1, 0, 1}, 3.0f);
    // The wall's face is at z = 1.8, and the radius of 0.3 stops the capsule near 1.5. Unhindered
    // it would reach 3.
    EXPECT_LT(c.pose().position.z, 1.5f + CharacterDesc{}.skinWidth);
    EXPECT_GT(c.pose().position.x, 2.0f);
}

TEST(PhysicsCharacter, TriggersSeeTheCharacter) {
    PhysicsWorld w;
    addGround(w);
    addStaticBox(w, {0, 1, 3}, {2, 2, 2}, true);
    CharacterCapsule c(w, Pose{{0, 0.01f, 0}}, CharacterDesc{});
    test::TriggerLog log;
    // 180 frames at speed 2 cover 6 units, enough to enter the trigger at z = 2 and leave it at 4.
    for (int i = 0; i < 180; ++i) {
        c.move({0, 0, 2}, kFrame);
        if (i % 3 == 0) {
            w.step();
            // Read after every step, so that one enter and one exit are counted over the whole
            // walk.
            log.read(w.events());
        }
    }
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(log.exits, 1);
}

} // namespace
} // namespace hb
