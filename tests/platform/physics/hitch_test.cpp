#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.hpp"
#include "test_truck_rig.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addGround;
using test::stepFor;
using test::TrailerRig;
using test::TruckRig;

struct Rig {
    PhysicsWorld w;
    TruckRig truck{w, {0, 1.2f, 0}};
    // The fifth wheel sits at (0, 0.3, -1.25) in the truck's frame.
    TrailerRig trailer{w, {0, 1.5f, -1.25f}};
    JointId joint;
    Rig() {
        addGround(w);
        joint = test::hitch(w, truck, trailer);
    }
    float gap() const {
        glm::vec3 a = w.bodyPose(truck.body).apply({0, 0.3f, -1.25f});
        glm::vec3 b = w.bodyPose(trailer.body).apply({0, 0, TrailerRig::kKingpinZ});
        return glm::length(a - b);
    }
};

TEST(PhysicsHitch, TrailerFollowsThroughATurnWithTheKingpinHeld) {
    Rig r;
    ASSERT_TRUE(r.joint);
    stepFor(r.w, 2.0f);
    EXPECT_LT(r.gap(), 0.02f);
    float worst = 0.0f;
    for (int i = 0; i < 600; ++i) {
        float speed = glm::length(r.w.linearVelocity(r.truck.body));
        r.truck.drive(speed < 4.0f ? 25000.0f : 3000.0f);
        r.truck.steer(i > 100 ? 0.3f : 0.0f);
        r.w.step();
        worst = std::max(worst, r.gap());
    }
    EXPECT_LT(worst, 0.05f);
    Pose truck = r.w.bodyPose(r.truck.body);
    Pose trailer = r.w.bodyPose(r.trailer.body);
    EXPECT_GT(glm::length(truck.position), 15.0f);
    // In a steady right turn the trailer trails inside the truck's heading, by less than
    // the jack-knife limit.
    float yaw = r.w.hitchYaw(r.joint);
    EXPECT_LT(yaw, -0.05f);
    EXPECT_GT(yaw, -1.0f);
    EXPECT_GT(trailer.position.y, 0.5f); // still on its wheels, not dragged
}

TEST(PhysicsHitch, JackKnifeStopsAtTheYawLimit) {
    Rig r;
    stepFor(r.w, 1.0f);
    float most = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // Spin the trailer hard about its kingpin.
        r.w.setVelocity(r.trailer.body, r.w.linearVelocity(r.trailer.body), {0, 2.0f, 0});
        r.w.step();
        most = std::max(most, std::abs(r.w.hitchYaw(r.joint)));
    }
    EXPECT_GT(most, 1.1f);
    EXPECT_LT(most, 75.0f * 3.14159f / 180.0f + 0.06f);
    EXPECT_LT(r.gap(), 0.1f);
}

TEST(PhysicsHitch, DetachedTrailerStaysWhileTheTruckLeaves) {
    Rig r;
    stepFor(r.w, 1.0f);
    r.w.destroyJoint(r.joint);
    EXPECT_FALSE(r.w.hasJoint(r.joint));
    // Parked trailers keep their brakes on; its nose drops onto the truck's frame end.
    for (size_t i = 0; i < r.trailer.wheels->size(); ++i)
        r.trailer.wheels->input(i).brakeForce = 50000;
    glm::vec3 before = r.w.bodyPose(r.trailer.body).position;
    r.truck.drive(20000.0f);
    stepFor(r.w, 3.0f);
    EXPECT_GT(r.w.bodyPose(r.truck.body).position.z, 4.0f);
    EXPECT_LT(std::abs(r.w.bodyPose(r.trailer.body).position.z - before.z), 0.5f);
}

} // namespace
} // namespace hb
