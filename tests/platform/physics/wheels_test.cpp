/*
 * Drives a raycast-wheel truck through a real physics world and checks how it rests, rolls, turns,
 * slides and brakes. A test builds its own world and surface, drops a TruckRig on it and usually
 * steps a while so the springs settle before anything is measured. Inputs set through drive, steer
 * and brake stay in force over later steps until changed, while wheel states are read back after a
 * step. Distances and speeds are judged from the body's pose and velocity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_wheels.hpp"
#include "test_truck_rig.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addGround;
using test::addStaticBox;
using test::stepFor;
using test::TruckRig;

// Heading about the vertical axis, taken from where local +Z ends up: 0 facing +Z, positive
// towards +X, so a forward of (1, 0, 0) gives pi/2. It wraps at plus or minus pi.
float yawOf(const Pose& p) {
    glm::vec3 f = p.rotation * glm::vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

TEST(PhysicsWheels, TruckAtRestNeitherCreepsNorJittersNorSinks) {
    PhysicsWorld w;
    addGround(w);
    TruckRig truck(w, {0, 1.2f, 0});
    stepFor(w, 3.0f);
    Pose settled = w.bodyPose(truck.body);
    EXPECT_EQ(truck.wheels->groundedCount(), 4);
    float maxSpeed = 0.0f;
    for (int i = 0; i < 500; ++i) {
        w.step();
        // The peak over 10 s of steps catches a back-and-forth jitter that the two poses compared
        // below would miss.
        maxSpeed = std::max(maxSpeed, glm::length(w.linearVelocity(truck.body)));
    }
    Pose later = w.bodyPose(truck.body);
    EXPECT_LT(glm::length(later.position - settled.position), 0.001f);
    EXPECT_LT(maxSpeed, 0.002f);
    // Spring compression carries the weight: 8 t over four 200 kN/m springs is ~0.1 m.
    float load = 0.0f;
    for (size_t i = 0; i < 4; ++i)
        load += truck.wheels->state(i).load;
    EXPECT_NEAR(load, 8000 * 9.81f, 8000 * 9.81f * 0.02f);
}

TEST(PhysicsWheels, WheelsInTheAirReadNoSlipAndNoCollider) {
    PhysicsWorld w;
    BodyId ground = addGround(w);
    TruckRig truck(w, {0, 8, 0});
    // Sideways motion and spin make the zero slip below meaningful: slip worked out from body
    // velocity alone would not be zero here.
    w.setVelocity(truck.body, {3, 0, 2}, {0, 0.5f, 0});
    w.step();
    for (size_t i = 0; i < 4; ++i) {
        const WheelState& s = truck.wheels->state(i);
        EXPECT_FALSE(s.grounded);
        EXPECT_EQ(s.sidewaysSlip, 0.0f);
        EXPECT_FALSE(s.collider);
    }
    stepFor(w, 3.0f);
    for (size_t i = 0; i < 4; ++i) {
        const WheelState& s = truck.wheels->state(i);
        EXPECT_TRUE(s.grounded);
        EXPECT_EQ(w.colliderBody(s.collider), ground);
    }
}

TEST(PhysicsWheels, DriveForceSignChoosesTheDirection) {
    for (float sign : {1.0f, -1.0f}) {
        // A fresh world per sign, so the reverse run starts from rest at the origin.
        PhysicsWorld w;
        addGround(w);
        TruckRig truck(w, {0, 1.2f, 0});
        stepFor(w, 1.0f);
        truck.drive(sign * 15000.0f);
        stepFor(w, 4.0f);
        Pose p = w.bodyPose(truck.body);
        // Multiplying by the sign lets one bound serve both runs: z = -6 with sign -1 reads as 6.
        // Two driven wheels at 15 kN push 8 t at 3.75 m/s2, ideally 30 m in 4 s, so 5 m leaves
        // wide room.
        EXPECT_GT(sign * p.position.z, 5.0f) << "sign " << sign;
        EXPECT_LT(std::abs(p.position.x), 0.05f);
        EXPECT_LT(std::abs(yawOf(p)), 0.01f);
    }
}

TEST(PhysicsWheels, SteeringRightTurnsRightAndTheTyresGrip) {
    PhysicsWorld w;
    addGround(w);
    TruckRig truck(w, {0, 1.2f, 0});
    stepFor(w, 1.0f);
    truck.drive(15000.0f);
    stepFor(w, 1.0f);
    float maxSlip = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // Hold about 3 m/s and wind the wheel to 0.3 rad over a second, as a driver would.
        float speed = glm::length(w.linearVelocity(truck.body));
        truck.drive(speed < 3.0f ? 8000.0f : 1200.0f);
        truck.steer(std::min(0.3f, 0.3f * static_cast<float>(i) / 50.0f));
        w.step();
        for (size_t k = 0; k < 4; ++k)
            maxSlip = std::max(maxSlip, std::abs(truck.wheels->state(k).sidewaysSlip));
    }
    Pose p = w.bodyPose(truck.body);
    EXPECT_GT(yawOf(p), 0.5f);
    EXPECT_GT(p.position.x, 1.0f);
    EXPECT_LT(maxSlip, 0.07f); // a slow truck turning does not skid
    // The path follows the wheels: a 4.5 m wheelbase at 0.3 rad turns on about 14.5 m,
    // a little wider as both front wheels share one angle and scrub.
    float yawRate = w.angularVelocity(truck.body).y;
    // Speed over yaw rate gives the turning radius, expected near 14.5 m give or take 2. The yaw
    // rate keeps its sign, so a left turn would give a negative radius and fail.
    float radius = glm::length(w.linearVelocity(truck.body)) / yawRate;
    EXPECT_NEAR(radius, 4.5f / std::tan(0.3f), 2.0f);
}

TEST(PhysicsWheels, SlidingSidewaysReadsSlip) {
    PhysicsWorld w;
    addGround(w);
    TruckRig truck(w, {0, 1.2f, 0});
    stepFor(w, 1.0f);
    w.setVelocity(truck.body, {12, 0, 2}, {0, 0, 0}); // shoved sideways to the right
    // One step only, so slip is read before the tyres have had time to slow the slide.
    w.step();
    for (size_t k = 0; k < 4; ++k)
        EXPECT_GT(truck.wheels->state(k).sidewaysSlip, 0.5f);
    stepFor(w, 3.0f);
    EXPECT_LT(std::abs(w.linearVelocity(truck.body).x), 0.05f); // the tyres stopped the slide
    for (size_t k = 0; k < 4; ++k)
        EXPECT_LT(std::abs(truck.wheels->state(k).sidewaysSlip), 0.01f);
}

TEST(PhysicsWheels, BrakesStopTheTruckAndHoldItOnASlope) {
    PhysicsWorld w;
    // A 6 % ramp.
    BodyDesc rd;
    // A positive turn about X lowers the +Z end, so the truck, facing +Z, points downhill.
    rd.pose.rotation = glm::angleAxis(std::atan(0.06f), glm::vec3(1, 0, 0));
    BodyId ramp = w.createBody(rd);
    ColliderDesc rc;
    rc.shape = ShapeDesc::box({40, 1, 200});
    rc.local.position = {0, -0.5f, 0};
    w.addCollider(ramp, rc);
    TruckRig truck(w, {0, 1.2f, 0});
    truck.brake(60000.0f);
    stepFor(w, 2.0f);
    Pose held = w.bodyPose(truck.body);
    stepFor(w, 5.0f);
    EXPECT_LT(glm::length(w.bodyPose(truck.body).position - held.position), 0.002f);
    // Releasing the brakes shows that they alone held the truck: the slope pulls at about 0.59
    // m/s2, ideally 1.2 m in 2 s.
    truck.brake(0.0f);
    stepFor(w, 2.0f);
    EXPECT_GT(glm::length(w.bodyPose(truck.body).position - held.position), 0.5f); // rolls away
}

TEST(PhysicsWheels, WheelReportsTheColliderItStandsOn) {
    PhysicsWorld w;
    addGround(w);
    // Spans x from -1.55 to -0.55, so wheel 0 at x = -1.05 lands on it and wheel 1 at x = 1.05
    // misses it.
    BodyId plate = addStaticBox(w, {-1.05f, 0.02f, 2.25f}, {1, 0.04f, 1}); // under front left
    TruckRig truck(w, {0, 1.25f, 0});
    stepFor(w, 1.0f);
    EXPECT_EQ(w.colliderBody(truck.wheels->state(0).collider), plate);
    EXPECT_NE(w.colliderBody(truck.wheels->state(1).collider), plate);
}

} // namespace
} // namespace hb
