#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {
namespace {

using Strings = std::vector<std::string>;

class PhysicsBodyScene : public test::PhysicsSceneTest {
  protected:
    void launchSled() {
        load("bodies");
        seconds(0.3);
        at<Rigidbody>("/Sled")->setVelocity({0, 0, 5});
    }
};

TEST_F(PhysicsBodyScene, ChildTriggerOfAMovingBodyTellsItselfAndItsBody) {
    launchSled();
    seconds(2.5); // through the gate, stopping at the post
    // Each of the sled's colliders makes its own pair with the gate.
    EXPECT_EQ(callsOf("gate"), (Strings{"gate:enter:Nose", "gate:enter:Bumper", "gate:enter:Sled",
                                        "gate:exit:Bumper", "gate:exit:Nose", "gate:exit:Sled"}));
    Strings nose = callsOf("nose");
    ASSERT_GE(nose.size(), 2u);
    EXPECT_EQ(nose[0], "nose:enter:Gate");
    EXPECT_EQ(nose[1], "nose:exit:Gate");
}

TEST_F(PhysicsBodyScene, CollisionNamesTheOtherBodysObjectAndCollider) {
    launchSled();
    seconds(4.0);
    // The bumper (an untagged child) hits the post: the post hears of the Player body.
    // The nose's trigger reaches the post first; the post hears of that too.
    EXPECT_EQ(callsOf("post"), (Strings{"post:enter:Nose", "post:hit:Player:Bumper:body"}));
    // The sled's own object hears of the post through its child collider.
    Strings sled = callsOf("sled");
    EXPECT_NE(std::find(sled.begin(), sled.end(), "sled:hit:Obstacle:Post:static"), sled.end());
    EXPECT_LT(path("/Sled")->transform().position().z, 8.0f - 0.3f - 1.7f + 0.05f);
}

TEST_F(PhysicsBodyScene, KinematicBodyIsNotMovedByThePhysics) {
    load("bodies");
    seconds(3.0);
    EXPECT_EQ(path("/Lift")->transform().position(), glm::vec3(10, 1, 0));
    EXPECT_NEAR(path("/Load")->transform().position().y, 1.6f, 0.03f);
}

TEST_F(PhysicsBodyScene, FreezingTheBodyKeepsItWhereItIs) {
    launchSled();
    seconds(0.5);
    auto* body = at<Rigidbody>("/Sled");
    body->setKinematic(true);
    glm::vec3 frozen = path("/Sled")->transform().position();
    seconds(1.0);
    EXPECT_EQ(path("/Sled")->transform().position(), frozen);
    // It still counts as being where it is: triggers keep seeing it.
    EXPECT_TRUE(body->inWorld());
}

TEST_F(PhysicsBodyScene, RaycastFindsTheColliderComponent) {
    load("bodies");
    seconds(0.1);
    auto hit = PhysicsSystem::get().raycast({0, 5, 8}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), path("/Post"));
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    auto onSled = PhysicsSystem::get().raycast({0, 5, -10}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onSled);
    EXPECT_EQ(onSled->rigidbody, at<Rigidbody>("/Sled"));
}

TEST_F(PhysicsBodyScene, ReloadingTheSceneStartsAFreshWorld) {
    launchSled();
    seconds(1.0);
    load("bodies");
    seconds(0.3);
    EXPECT_NEAR(path("/Sled")->transform().position().z, -10.0f, 1e-3f);
    EXPECT_TRUE(at<Rigidbody>("/Sled")->inWorld());
}

} // namespace
} // namespace hb
