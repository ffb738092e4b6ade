/*
 * Checks how a trailer is hitched to a vehicle, towed, reversed, moved and released. The first
 * test uses a probe component that records the AttachTrailer messages sent by attach points; the
 * rest load a yard scene with a tractor and a trailer and step the engine while steering. Their
 * main measures are the distance between kingpin and hitch, which must stay near zero while
 * attached, and the hitch angle between the two bodies. Most limits are checked after some
 * settling time, so the order of driving, waiting and checking matters.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_system.hpp"
#include "vehicle_fixture.hpp"

namespace hb {
namespace {

// The list lives as long as the process, so a test that reads it has to clear it first.
std::vector<std::string>& hitchCalls() {
    static std::vector<std::string> c;
    return c;
}

// Hears "AttachTrailer" on the object it sits on.
class HitchProbe : public Component {
  public:
    std::string label;
    // The field lets scene data set the label, and the message entry is what ties the name
    // "AttachTrailer" to the method.
    static void describe(Schema<HitchProbe>& s) {
        s.field("label", &HitchProbe::label);
        s.message("AttachTrailer", &HitchProbe::AttachTrailer);
    }
    void AttachTrailer(Ref<GameObject> vehicle) {
        hitchCalls().push_back(label + ":" + (vehicle ? vehicle->name() : "null"));
    }
};

TEST(TrailerAttachPointScene, OnlyThePointWhosePartnerSitsOnAVehicleSends) {
    registerPhysicsTypes(TypeRegistry::instance());
    registerVehicleTypes(TypeRegistry::instance());
    TypeRegistry::instance().add<HitchProbe>("HitchProbe");
    hitchCalls().clear();
    Engine engine;
    std::string error;
    std::string file = std::string(HB_FIXTURE_DIR) + "/physics/scenes/attach_points.json";
    ASSERT_TRUE(engine.loadSceneFile(file, "attach_points", &error)) << error;
    // With the car still away from the cart, ten frames must pass without a message.
    engine.runFrames(10, 1.0 / 60.0);
    EXPECT_TRUE(hitchCalls().empty());
    // The car backs until its hitch volume meets the cart's pin.
    Transform& car = engine.scene()->findByPath("/Car")->transform();
    // Sixty moves of 0.05 add up to 3 units, with a frame after each so that the physics sees the
    // volumes approach in small steps.
    for (int i = 0; i < 60; ++i) {
        car.translate({0, 0, -0.05f});
        engine.runFrame(1.0 / 60.0);
    }
    // The cart's root hears it once, with the car; the car's own point sends nothing.
    EXPECT_EQ(hitchCalls(), std::vector<std::string>{"cart:Car"});
}

class TrailerHitch : public test::VehicleTest {
  protected:
    VehicleController* tractor = nullptr;
    Trailer* trailer = nullptr;
    // Returns void because ASSERT_TRUE needs that. The scene must contain both /Tractor and
    // /Trailer.
    void open(const std::string& scene) {
        load(scene);
        tractor = at<VehicleController>("/Tractor");
        trailer = at<Trailer>("/Trailer");
        ASSERT_TRUE(tractor && trailer);
    }
    // Distance in metres between the two coupling points, whatever its direction.
    float gap() const { return glm::length(trailer->kingpinWorld() - tractor->hitchWorld()); }
};

TEST_F(TrailerHitch, AttachTrailerMessageHitchesToTheGivenVehicle) {
    open("yard_parked_trailer");
    // Close, but with the hitch volumes apart.
    tractor->moveToPose({0.3f, 0, 1.2f}, glm::angleAxis(glm::radians(8.0f), glm::vec3(0, 1, 0)));
    seconds(0.5);
    ASSERT_FALSE(trailer->attached());
    // Sent by hand, since the volumes do not meet at this pose. No frame runs before the checks
    // below, so the hitching and the closing of the gap must happen within the call.
    path("/Trailer")->sendMessage("AttachTrailer", Ref<GameObject>(path("/Tractor")));
    EXPECT_TRUE(trailer->attached());
    EXPECT_EQ(trailer->vehicle(), tractor);
    EXPECT_EQ(tractor->trailer(), trailer);
    EXPECT_LT(gap(), 0.01f);
    seconds(2.0);
    EXPECT_LT(gap(), 0.03f);
    EXPECT_LT(glm::length(trailer->body()->velocity()), 0.05f); // seated, not bouncing
}

TEST_F(TrailerHitch, ReversingUnderTheTrailerHitchesThroughTheAttachPoints) {
    open("yard_parked_trailer");
    seconds(1.0);
    ASSERT_FALSE(trailer->attached());
    // Throttle is cut once the tractor backs faster than 1 m/s, which keeps the contact slow: at
    // -0.5 m/s it gets -0.4, at -1.1 m/s it gets 0. The loop gives up after ten seconds.
    for (int i = 0; i < 60 * 10 && !trailer->attached(); ++i) {
        tractor->setInput(tractor->forwardSpeed() < -1.0f ? 0.0f : -0.4f, 0.0f, false);
        frames(1);
    }
    ASSERT_TRUE(trailer->attached());
    EXPECT_LT(gap(), 0.03f);
}

TEST_F(TrailerHitch, FarVehicleIsNotHitched) {
    open("yard_parked_trailer");
    tractor->moveToPose({0, 0, 30}, glm::quat(1, 0, 0, 0));
    path("/Trailer")->sendMessage("AttachTrailer", Ref<GameObject>(path("/Tractor")));
    EXPECT_FALSE(trailer->attached());
    // The refusal must be the newest log line, so nothing may run between the message and this
    // read.
    auto lines = engine.log().takeNew();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("too far"), std::string::npos);
}

TEST_F(TrailerHitch, TrailerFollowsThroughATurnAndStraightensAfter) {
    open("yard_trailer");
    seconds(1.0);
    ASSERT_TRUE(trailer->attached()); // the scene starts with the kingpin on the fifth wheel
    drive(*tractor, 4.0, 0.6f, 0.0f);
    float most = 0.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        tractor->setInput(tractor->forwardSpeed() < 4.0f ? 0.5f : 0.0f, -0.4f, false);
        frames(1);
        // The peak is kept over the whole turn, because the angle at the end alone could hide a
        // moment beyond the yaw limit.
        most = std::max(most, std::abs(trailer->hitchAngle()));
        ASSERT_LT(gap(), 0.06f);
    }
    // Turning left, the trailer cuts inside: it points right of the tractor.
    EXPECT_GT(trailer->hitchAngle(), 10.0f);
    EXPECT_LT(most, trailer->yawLimit);
    // Yaw is 0 along +z and negative to the left. It wraps at 180 degrees, so a turn that went
    // past -180 would read as positive and fail here.
    EXPECT_LT(yawDegrees(tractor->transform()), -60.0f);
    for (int i = 0; i < 60 * 12; ++i) {
        tractor->setInput(tractor->forwardSpeed() < 4.0f ? 0.5f : 0.0f, 0.0f, false);
        frames(1);
    }
    EXPECT_LT(std::abs(trailer->hitchAngle()), 3.0f);
    EXPECT_GT(trailer->transform().position().y, -0.1f);
}

TEST_F(TrailerHitch, ReversingWithTheTrailerStaysControllable) {
    open("yard_trailer");
    seconds(1.0);
    // Straight back: a slow reverse keeps the trailer in line for a good distance.
    drive(*tractor, 8.0, -0.5f, 0.0f);
    EXPECT_LT(std::abs(trailer->hitchAngle()), 5.0f);
    EXPECT_LT(tractor->transform().position().z, -8.0f);
    // A touch of steering swings the trailer one way; steering the other way brings it back.
    drive(*tractor, 2.0, -0.5f, 0.4f);
    float swung = trailer->hitchAngle();
    // Only the size of the swing is checked; the loop below takes its direction from the sign of
    // the angle.
    EXPECT_GT(std::abs(swung), 3.0f);
    // Backing, the tractor turns against its steering: steer away from the trailer's
    // swing to chase it back into line.
    for (int i = 0; i < 60 * 8 && std::abs(trailer->hitchAngle()) > 1.0f; ++i) {
        // Proportional steering of 0.15 per degree: an angle of 4 gives -0.6, and beyond about 6.7
        // degrees the clamp holds full lock. The loop stops within 1 degree, so the 1.5 allowed
        // afterwards matters only when the eight seconds run out.
        tractor->setInput(-0.4f, std::clamp(-trailer->hitchAngle() * 0.15f, -1.0f, 1.0f), false);
        frames(1);
    }
    EXPECT_LT(std::abs(trailer->hitchAngle()), 1.5f);
}

TEST_F(TrailerHitch, DetachedTrailerStaysParked) {
    open("yard_trailer");
    seconds(1.0);
    ASSERT_TRUE(trailer->attached());
    trailer->detach();
    EXPECT_FALSE(trailer->attached());
    EXPECT_EQ(tractor->trailer(), nullptr);
    glm::vec3 parked = trailer->transform().position();
    drive(*tractor, 5.0, 0.6f, 0.0f);
    EXPECT_GT(tractor->transform().position().z, 8.0f);
    seconds(2.0);
    glm::vec3 later = trailer->transform().position();
    // Height is left out, so only drift along the ground counts.
    EXPECT_LT(glm::length(glm::vec2(later.x - parked.x, later.z - parked.z)), 0.05f);
    EXPECT_LT(glm::length(trailer->body()->velocity()), 0.01f);
}

TEST_F(TrailerHitch, ParkedTrailerNeitherCreepsNorTwists) {
    open("yard_parked_trailer");
    seconds(2.0);
    // Position and yaw are both needed: a trailer pivoting about its kingpin would leave this
    // point where it was.
    glm::vec3 nose = trailer->kingpinWorld();
    float yaw = yawDegrees(trailer->transform());
    seconds(10.0);
    EXPECT_LT(glm::length(trailer->kingpinWorld() - nose), 0.005f);
    EXPECT_NEAR(yawDegrees(trailer->transform()), yaw, 0.05f);
}

TEST_F(TrailerHitch, MoveToPoseBringsTheTrailerAlongAtRest) {
    open("yard_trailer");
    seconds(1.0);
    drive(*tractor, 3.0, 0.6f, -0.5f);
    // Taken after a steered drive, so that the pair is bent when it is moved and the angle is
    // worth comparing.
    float angle = trailer->hitchAngle();
    glm::quat facing = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    tractor->moveToPose({40, 0, 40}, facing);
    seconds(1.5);
    EXPECT_TRUE(trailer->attached());
    EXPECT_LT(gap(), 0.03f);
    EXPECT_NEAR(tractor->transform().position().x, 40.0f, 0.05f);
    EXPECT_NEAR(tractor->transform().position().z, 40.0f, 0.05f);
    EXPECT_LT(glm::length(tractor->body()->velocity()), 0.02f);
    EXPECT_LT(glm::length(trailer->body()->velocity()), 0.02f);
    // The trailer kept its angle to the tractor.
    EXPECT_NEAR(trailer->hitchAngle(), angle, 1.0f);
}

} // namespace
} // namespace hb
