#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/vehicle/speed_governor.hpp"
#include "vehicle_fixture.hpp"

namespace hb {
namespace {

class VehicleDrive : public test::VehicleTest {
  protected:
    VehicleController* truck = nullptr;
    void SetUp() override {
        load("yard");
        truck = at<VehicleController>("/Truck");
        ASSERT_TRUE(truck);
        seconds(1.5); // settle on the springs
    }
};

TEST_F(VehicleDrive, StandsStillWithoutCreepJitterOrSinking) {
    glm::vec3 settled = truck->transform().position();
    float worst = 0.0f;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        worst = std::max(worst, speed(*truck));
    }
    glm::vec3 later = truck->transform().position();
    EXPECT_LT(glm::length(later - settled), 0.003f);
    EXPECT_LT(worst, 0.01f);
    // The springs carry it at its design height: origin within a few cm of the road.
    EXPECT_NEAR(later.y, 0.0f, 0.04f);
}

struct DirectionCase {
    float throttle;
    float sign;
};

class VehicleDirection : public VehicleDrive,
                         public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(VehicleDirection, FullThrottleMovesTheRightWay) {
    const DirectionCase& c = GetParam();
    drive(*truck, 6.0, c.throttle, 0.0f);
    glm::vec3 p = truck->transform().position();
    EXPECT_GT(c.sign * p.z, 10.0f);
    EXPECT_LT(std::abs(p.x), 0.1f);
    EXPECT_LT(std::abs(yawDegrees(truck->transform())), 0.5f);
    EXPECT_GT(c.sign * truck->forwardSpeed(), 1.0f);
    EXPECT_GT(truck->engineRpm, truck->idleRpm);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleDirection,
                         ::testing::Values(DirectionCase{1.0f, 1.0f}, DirectionCase{-1.0f, -1.0f}),
                         [](const auto& info) {
                             return std::string(info.param.throttle > 0 ? "forward" : "reverse");
                         });

TEST_F(VehicleDrive, SpeedsStayWithinTheTunables) {
    drive(*truck, 20.0, 1.0f, 0.0f);
    EXPECT_NEAR(truck->forwardSpeed() * 3.6f, truck->maxSpeed, 2.5f);
    drive(*truck, 8.0, -1.0f, 0.0f); // brakes, stops, then backs up
    EXPECT_NEAR(-truck->forwardSpeed() * 3.6f, truck->reverseSpeed, 1.0f);
    // Code may lower a tunable at any time (the upgrades do).
    truck->maxSpeed = 20.0f;
    drive(*truck, 15.0, 1.0f, 0.0f);
    EXPECT_NEAR(truck->forwardSpeed() * 3.6f, 20.0f, 1.5f);
}

TEST_F(VehicleDrive, ThrottleAgainstTheMotionBrakesFirst) {
    drive(*truck, 4.0, 1.0f, 0.0f);
    float z = truck->transform().position().z;
    drive(*truck, 0.5, -1.0f, 0.0f);
    EXPECT_GT(truck->transform().position().z, z); // still rolling on, slower
    EXPECT_GT(truck->brakeLevel(), 0.9f);
    drive(*truck, 3.0, -1.0f, 0.0f);
    EXPECT_LT(truck->forwardSpeed(), 0.0f); // now backing up
}

TEST_F(VehicleDrive, ReleasingTheThrottleStopsAndHolds) {
    drive(*truck, 4.0, 1.0f, 0.0f);
    drive(*truck, 10.0, 0.0f, 0.0f);
    EXPECT_LT(speed(*truck), 0.01f);
    glm::vec3 held = truck->transform().position();
    drive(*truck, 3.0, 0.0f, 0.0f);
    EXPECT_LT(glm::length(truck->transform().position() - held), 0.003f);
}

TEST_F(VehicleDrive, FullLockTurnsInAboutSeventeenMetresKerbToKerb) {
    auto* frontLeft = at<WheelCollider>("/Truck/WheelFL");
    drive(*truck, 2.0, 0.0f, 1.0f); // wind the wheel to full right lock at rest
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 60 * 40; ++i) {
        float v = truck->forwardSpeed();
        truck->setInput(v < 2.0f ? 0.5f : 0.0f, 1.0f, false);
        frames(1);
        float x = frontLeft->transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // The outer front wheel's circle, plus its tyre's half width either side.
    float kerbToKerb = maxX - minX + 0.3f;
    EXPECT_NEAR(kerbToKerb, 17.0f, 2.0f);
    EXPECT_GT(truck->steerAngle(), truck->maxSteerAngle - 0.01f);
}

TEST_F(VehicleDrive, SteeringIsSlowAndAckermannTurnsTheInnerWheelMore) {
    auto* fl = at<WheelCollider>("/Truck/WheelFL");
    auto* fr = at<WheelCollider>("/Truck/WheelFR");
    drive(*truck, 0.2, 0.0f, 1.0f);
    EXPECT_LT(truck->steerAngle(), truck->maxSteerAngle * 0.5f); // not there yet
    drive(*truck, 1.0, 0.0f, 1.0f);
    EXPECT_GT(fr->steerAngle, fl->steerAngle); // turning right: the right wheel is inside
    EXPECT_GT(fl->steerAngle, 20.0f);
}

TEST_F(VehicleDrive, WheelsInTheAirReadNoSlipAndNoCollider) {
    truck->moveToPose({0, 6, 0}, glm::quat(1, 0, 0, 0));
    frames(3);
    for (WheelCollider* w : truck->gameObject().getComponentsInChildren<WheelCollider>()) {
        WheelHit hit;
        EXPECT_FALSE(w->getGroundHit(hit));
        EXPECT_EQ(hit.collider, nullptr);
        EXPECT_EQ(w->sidewaysSlip(), 0.0f);
        EXPECT_EQ(w->touchedCollider(), nullptr);
    }
    seconds(3.0);
    for (WheelCollider* w : truck->gameObject().getComponentsInChildren<WheelCollider>()) {
        ASSERT_TRUE(w->touchedCollider());
        EXPECT_EQ(w->touchedCollider()->gameObject().tag(), "Road");
    }
}

TEST_F(VehicleDrive, TopSpeedDoesNotTunnelThroughAThinBarrier) {
    // The barrier stands across the lane 60 m ahead at x = 30.
    truck->moveToPose({30, 0, 0}, glm::quat(1, 0, 0, 0));
    drive(*truck, 12.0, 1.0f, 0.0f);
    float front = truck->transform().position().z + 4.0f;
    EXPECT_LT(front, 60.0f - 0.15f + 0.05f);
    EXPECT_GT(front, 55.0f);
}

TEST_F(VehicleDrive, MoveToPoseLeavesTheTruckAtRestThere) {
    drive(*truck, 4.0, 1.0f, 0.6f);
    glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    truck->moveToPose({-20, 0, 15}, facing);
    EXPECT_EQ(truck->body()->velocity(), glm::vec3(0.0f));
    seconds(1.0);
    glm::vec3 p = truck->transform().position();
    EXPECT_NEAR(p.x, -20.0f, 0.03f);
    EXPECT_NEAR(p.z, 15.0f, 0.03f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_NEAR(yawDegrees(truck->transform()), 90.0f, 0.5f);
    EXPECT_LT(speed(*truck), 0.02f);
}

TEST_F(VehicleDrive, DrawnWheelFollowsItsWheelWithSteerAndSpin) {
    auto* fl = at<WheelCollider>("/Truck/WheelFL");
    GameObject* tyre = engine.scene()->createObject("Tyre", path("/Truck"));
    tyre->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    fl->visual = tyre;
    drive(*truck, 2.0, 0.5f, 1.0f);
    glm::vec3 top = fl->transform().position();
    glm::vec3 centre = tyre->transform().position();
    // Hanging below the suspension top by the spring's length, on the ground's wheel radius.
    EXPECT_NEAR(centre.y, fl->radius, 0.05f);
    EXPECT_NEAR(glm::length(glm::vec2(centre.x - top.x, centre.z - top.z)), 0.0f, 0.02f);
    // Its axle (the drawn cylinder's own up axis) turned with the steering.
    glm::vec3 axle = tyre->transform().up();
    glm::vec3 right = truck->transform().right();
    float turned = glm::degrees(std::acos(std::clamp(std::abs(glm::dot(axle, right)), 0.0f, 1.0f)));
    EXPECT_NEAR(turned, std::abs(fl->steerAngle), 1.0f);
}

// A short press pulls gently; held, the pull builds to the full one, and each new press
// (or a change of direction) starts gently again.
TEST_F(VehicleDrive, TheLaunchPullBuildsOverLaunchTime) {
    drive(*truck, 0.5, 1.0f, 0.0f);
    const float fullPull = truck->forwardSpeed();
    drive(*truck, 5.0, 0.0f, 0.0f);
    ASSERT_LT(speed(*truck), 0.01f);

    truck->launchTime = 1.2f;
    drive(*truck, 0.5, 1.0f, 0.0f);
    const float gentle = truck->forwardSpeed();
    EXPECT_GT(gentle, 0.2f * fullPull);
    EXPECT_LT(gentle, 0.55f * fullPull);
    drive(*truck, 1.5, 1.0f, 0.0f); // the pull is full by now
    const float before = truck->forwardSpeed();
    drive(*truck, 0.25, 1.0f, 0.0f);
    EXPECT_NEAR((truck->forwardSpeed() - before) / 0.25f, fullPull / 0.5f, 0.25f * fullPull / 0.5f);

    drive(*truck, 6.0, 0.0f, 0.0f);
    ASSERT_LT(speed(*truck), 0.01f);
    drive(*truck, 0.5, -1.0f, 0.0f); // reverse starts gently as well
    EXPECT_LT(-truck->forwardSpeed(), 0.55f * fullPull);
}

// The governor holds top speed and power to its share while its object is shown; an
// upgraded top speed stays higher under it, and hidden, the truck has all of both again.
TEST_F(VehicleDrive, AGovernorHoldsAShareOfTopSpeedWhileShown) {
    GameObject* yard = engine.scene()->createObject("Yard");
    auto* governor = yard->addComponent<SpeedGovernor>();
    governor->share = 0.45f;
    for (float top : {50.0f, 66.0f}) {
        SCOPED_TRACE(top);
        truck->maxSpeed = top;
        drive(*truck, 12.0, 1.0f, 0.0f);
        EXPECT_NEAR(truck->forwardSpeed() * 3.6f, 0.45f * top, 1.5f);
        EXPECT_FLOAT_EQ(truck->governor, 0.45f);
    }
    yard->setActive(false);
    EXPECT_FLOAT_EQ(truck->governor, 1.0f);
    truck->maxSpeed = 50.0f;
    drive(*truck, 15.0, 1.0f, 0.0f);
    EXPECT_NEAR(truck->forwardSpeed() * 3.6f, 50.0f, 2.5f);
}

// Less power under the governor: from the same speed the truck gathers pace more slowly,
// so an engine upgrade shows in the yard too.
TEST_F(VehicleDrive, AGovernedEngineGivesThatShareOfItsPower) {
    auto gain = [&](float governor) {
        truck->moveToPose({0, 0, -300}, glm::quat(1, 0, 0, 0));
        truck->governor = governor;
        truck->maxSpeed = 100.0f; // far above what four seconds reach
        drive(*truck, 1.0, 0.0f, 0.0f);
        drive(*truck, 3.0, 1.0f, 0.0f); // above the speed where power, not grip, limits
        const float v0 = truck->forwardSpeed();
        drive(*truck, 0.5, 1.0f, 0.0f);
        return (truck->forwardSpeed() - v0) * v0;
    };
    const float full = gain(1.0f);
    const float half = gain(0.5f);
    EXPECT_NEAR(half / full, 0.5f, 0.12f);
}

TEST_F(VehicleDrive, HandbrakeHoldsAgainstThrottle) {
    drive(*truck, 3.0, 1.0f, 0.0f, true);
    EXPECT_LT(speed(*truck), 0.05f);
}

} // namespace
} // namespace hb
