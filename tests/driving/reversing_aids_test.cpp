#include <cmath>

#include "driving/DesktopControls.hpp"
#include "driving/ReverseGuideLines.hpp"
#include "driving/TrailerAngleGauge.hpp"
#include "driving/reverse_path.hpp"
#include "driving_fixture.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

// The real truck and trailer prefabs on flat ground.
class ReversingAidsTest : public DrivingTest {
  protected:
    void open(const std::string& scene) {
        engine.assetDir = HB_ASSET_DIR;
        loadAs(scene, scene);
        vehicle = engine.scene()->findObjectOfType<VehicleController>();
        ASSERT_TRUE(vehicle);
        frames(50); // settled on its wheels
    }
    // Holds these inputs for `seconds`, as the driving controls would every frame.
    void drive(float throttle, float steer, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            vehicle->setInput(throttle, steer, false);
            frames(1);
        }
    }
    ReverseGuideLines& guide() { return *at<ReverseGuideLines>("/Guide"); }
    // The far end of the guide, in the truck's own space (x right, z forward).
    glm::vec3 endInTruck() {
        const GuideTracks& t = guide().tracks();
        EXPECT_FALSE(t.left.empty());
        const glm::vec2 mid = (t.left.back() + t.right.back()) * 0.5f;
        return vehicle->transform().inverseTransformPoint({mid.x, 0.0f, mid.y});
    }
    VehicleController* vehicle = nullptr;
};

TEST_F(ReversingAidsTest, GuideLinesShowOnlyWhileReversingAndBendToTheWheelsSide) {
    open("reversing_rigid");
    drive(0.0f, 0.0f, 0.1);
    EXPECT_FALSE(guide().showing());
    EXPECT_FALSE(shown("/Guide/Lines"));

    // Reverse gear asked for, wheels straight: straight back behind the truck.
    drive(-0.2f, 0.0f, 0.1);
    ASSERT_TRUE(guide().showing());
    EXPECT_TRUE(shown("/Guide/Lines"));
    glm::vec3 end = endInTruck();
    EXPECT_NEAR(end.x, 0.0f, 0.05f);
    EXPECT_LT(end.z, -8.0f);
    // The lines start at the back of the truck, a truck's width apart.
    const GuideTracks& t = guide().tracks();
    EXPECT_NEAR(glm::length(t.left.front() - t.right.front()), 2.5f, 0.2f);

    // Wheels turned right, then left: the end point goes to that side.
    struct Case {
        float steer;
        float side;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{0.4f, 1.0f}}) {
        SCOPED_TRACE(c.steer);
        drive(-0.01f, c.steer, 1.2); // the wheels take a moment to get there
        end = endInTruck();
        EXPECT_GT(end.x * c.side, 1.0f);
    }
    // Full lock bends further than part lock.
    drive(-0.01f, 0.4f, 1.2);
    const float part = endInTruck().x;
    drive(-0.01f, 1.0f, 1.2);
    EXPECT_GT(endInTruck().x, part + 0.5f);

    drive(0.0f, 0.0f, 2.0); // stopped, out of reverse
    EXPECT_FALSE(shown("/Guide/Lines"));
}

TEST_F(ReversingAidsTest, WithATrailerTheGuideRunsFromTheTrailersTailTheOtherWay) {
    open("reversing_rig");
    ASSERT_TRUE(vehicle->trailer());
    drive(-0.01f, 0.0f, 0.2);
    const Transform& trailer = vehicle->trailer()->transform();
    const GuideTracks& t = guide().tracks();
    ASSERT_FALSE(t.left.empty());
    const glm::vec2 start = (t.left.front() + t.right.front()) * 0.5f;
    const glm::vec3 startInTrailer = trailer.inverseTransformPoint({start.x, 0.0f, start.y});
    EXPECT_NEAR(startInTrailer.x, 0.0f, 0.1f);
    EXPECT_LT(startInTrailer.z, -5.0f); // the trailer's back end, not the tractor's

    // Reversing, a trailer swings against the steering: wheels right, tail left. At full
    // lock it would fold up within a few metres, so the tracks end there.
    drive(-0.01f, 1.0f, 1.2);
    EXPECT_TRUE(t.foldsUp);
    drive(-0.01f, 0.4f, 1.2);
    EXPECT_FALSE(t.foldsUp);
    const glm::vec2 end = (t.left.back() + t.right.back()) * 0.5f;
    EXPECT_LT(trailer.inverseTransformPoint({end.x, 0.0f, end.y}).x, -0.5f);
}

TEST(ReversePath, ATrailerHeldAtFullLockFoldsUpWithinTheLength) {
    RigShape rig;
    rig.trailer = true;
    rig.wheelbase = 3.8f;
    rig.trailerLength = 8.3f;
    GuideTracks straight = predictReverse(rig, {}, 0.0f, 10.0f);
    EXPECT_FALSE(straight.foldsUp);
    EXPECT_EQ(straight.left.size(), 41u);
    GuideTracks folding = predictReverse(rig, {}, 38.0f, 60.0f);
    EXPECT_TRUE(folding.foldsUp);
    EXPECT_LT(folding.left.size(), 241u);
}

// Backing a trailer, a held steering key asks for half the lock at half the rate; driving
// forward with it, the whole lock.
TEST_F(ReversingAidsTest, KeysSteerHalfTheLockWhileBackingATrailer) {
    open("reversing_rig_keys");
    auto& keys = *at<DesktopControls>("/Rig");
    auto hold = [&](const char* name, bool down) { ASSERT_TRUE(in().setKey(name, down)) << name; };
    hold("S", true);
    hold("D", true);
    frames(5);
    EXPECT_GT(keys.keySteer(), 0.0f);
    EXPECT_LT(keys.keySteer(), 3.5f * 5 * 0.02f * 0.5f + 1e-4f) << "half the rate";
    frames(50);
    EXPECT_FLOAT_EQ(keys.keySteer(), keys.trailerReverseLock);
    hold("S", false);
    hold("W", true);
    frames(50);
    EXPECT_FLOAT_EQ(keys.keySteer(), 1.0f);
}

TEST_F(ReversingAidsTest, TheTrailerGaugeWarnsFromTheConfiguredAngleOn) {
    open("reversing_rig");
    auto& gauge = *at<TrailerAngleGauge>("/Gauge");
    ASSERT_EQ(gauge.warnAngle, 30.0f);
    frames(2);
    EXPECT_TRUE(shown("/Gauge/Panel"));
    EXPECT_FALSE(shown("/Gauge/Panel/Warning"));
    EXPECT_EQ(at<Label>("/Gauge/Panel/Angle")->text, "0°");

    // Backing with the wheels turned folds the trailer, further every frame.
    bool warnedOnce = false;
    for (int i = 0; i < 600 && std::fabs(gauge.angle()) < 45.0f; ++i) {
        vehicle->setInput(-0.5f, 1.0f, false);
        frames(1);
        const bool past = std::fabs(vehicle->trailer()->hitchAngle()) >= 30.0f;
        ASSERT_EQ(gauge.warned(), past) << gauge.angle();
        ASSERT_EQ(shown("/Gauge/Panel/Warning"), past) << gauge.angle();
        warnedOnce = warnedOnce || past;
    }
    EXPECT_TRUE(warnedOnce);
    // The marker stands on the side of the trailer's tail, the text names it.
    const float markerX = at<Image>("/Gauge/Panel/Marker")->position.x;
    EXPECT_LT(markerX * gauge.angle(), 0.0f);
    EXPECT_NE(at<Label>("/Gauge/Panel/Angle")->text.find('L'), std::string::npos);
}

} // namespace
} // namespace hb::test
