#include <cmath>

#include <glm/geometric.hpp>

#include "driving/CameraMove.hpp"
#include "driving_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

// The real truck and trailer with the yards' orbit camera (starting 60 degrees off the
// truck's heading) and a chase camera.
class ReversingCameraTest : public DrivingTest {
  protected:
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR;
        loadAs("camera_rig", "camera_rig");
        vehicle = engine.scene()->findObjectOfType<VehicleController>();
        ASSERT_TRUE(vehicle);
        frames(20); // past the orbit camera's start-up
    }
    void drive(float throttle, double seconds, float steer = 0.0f) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            vehicle->setInput(throttle, steer, false);
            frames(1);
        }
    }
    // Whether a point of the truck's or the trailer's own space is in the camera's picture.
    bool inFrame(const std::string& camera, GameObject& body, glm::vec3 local) {
        const Camera& c = *at<Camera>(camera);
        const glm::vec4 clip = c.projectionMatrix() * c.worldToCameraMatrix() *
                               glm::vec4(body.transform().transformPoint(local), 1.0f);
        return clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
    }
    // Both ends of the rig in the picture: the trailer's back corners and the cab's front.
    ::testing::AssertionResult rigInFrame(const std::string& camera) {
        GameObject& rig = vehicle->trailer()->gameObject();
        for (float side : {-1.275f, 1.275f})
            for (float h : {1.4f, 4.1f})
                if (!inFrame(camera, rig, {side, h, -6.0f}))
                    return ::testing::AssertionFailure()
                           << camera << ": tail corner " << side << "," << h << " out of frame";
        if (!inFrame(camera, vehicle->gameObject(), {0.0f, 3.0f, 3.1f}))
            return ::testing::AssertionFailure() << camera << ": the cab out of frame";
        return ::testing::AssertionSuccess();
    }
    CameraMove& orbit() { return *at<CameraMove>("/Camera-4-Orbit"); }
    ChaseCamera& chase() { return *at<ChaseCamera>("/Chase"); }
    // +1: the camera looks the way the truck faces; -1: it looks back over the rig.
    float lookAlongTruck(const std::string& camera) {
        glm::vec3 f = path(camera)->transform().forward();
        glm::vec3 t = vehicle->transform().forward();
        f.y = t.y = 0.0f;
        return glm::dot(glm::normalize(f), glm::normalize(t));
    }
    VehicleController* vehicle = nullptr;
};

TEST_F(ReversingCameraTest, TheViewSwingsBehindAfterAMomentAndTurnsBackWithTheGear) {
    drive(0.0f, 1.0);
    EXPECT_EQ(orbit().x, 60.0f) << "no swing before a moment without camera input";
    drive(0.0f, 3.0);
    EXPECT_GT(lookAlongTruck("/Camera-4-Orbit"), 0.99f);

    drive(-0.6f, 3.0);
    ASSERT_LT(vehicle->forwardSpeed(), -0.5f);
    EXPECT_TRUE(orbit().reversingView());
    EXPECT_TRUE(chase().reversingView());
    EXPECT_LT(lookAlongTruck("/Camera-4-Orbit"), -0.95f);
    EXPECT_LT(lookAlongTruck("/Chase"), -0.95f);
    // Over the rig: the orbit camera stands ahead of the cab, looking back past the trailer.
    const glm::vec3 cam =
        vehicle->transform().inverseTransformPoint(path("/Camera-4-Orbit")->transform().position());
    EXPECT_GT(cam.z, 0.0f);

    drive(0.6f, 4.0);
    ASSERT_GT(vehicle->forwardSpeed(), 0.5f);
    EXPECT_FALSE(orbit().reversingView());
    EXPECT_FALSE(chase().reversingView());
    EXPECT_GT(lookAlongTruck("/Camera-4-Orbit"), 0.95f);
    EXPECT_GT(lookAlongTruck("/Chase"), 0.95f);
}

TEST_F(ReversingCameraTest, ASlowRollBackAfterReversingKeepsTheView) {
    drive(-0.6f, 3.0);
    ASSERT_TRUE(orbit().reversingView());
    bool rolledSlowly = false;
    for (int i = 0; i < 400 && vehicle->forwardSpeed() < -0.02f; ++i) {
        drive(0.0f, 0.02); // foot off: the truck rolls back to a stop
        const float speed = vehicle->forwardSpeed();
        rolledSlowly |= speed > -1.0f && speed < -0.05f;
        ASSERT_TRUE(orbit().reversingView()) << speed;
        ASSERT_TRUE(chase().reversingView()) << speed;
    }
    ASSERT_TRUE(rolledSlowly) << "the roll passed through the slow range";
    drive(0.0f, 1.0);
    EXPECT_TRUE(orbit().reversingView()) << "standing after a reverse keeps looking back";
    EXPECT_LT(lookAlongTruck("/Camera-4-Orbit"), -0.95f);
    path("/Chase")->setActive(false); // switched away and back, as with the camera button
    drive(0.0f, 0.5);
    path("/Chase")->setActive(true);
    frames(1);
    EXPECT_LT(lookAlongTruck("/Chase"), -0.95f) << "shown again at once in the reversing pose";

    drive(0.5f, 0.02); // the forward gear ends it at once
    EXPECT_FALSE(orbit().reversingView());
    EXPECT_FALSE(chase().reversingView());
}

// Driving the rig round a curve, then backing it round another as into a trailer bay: the
// chase view and the reversing views keep the trailer's back end, and the cab, in the picture.
TEST_F(ReversingCameraTest, TheChaseAndReversingViewsFrameTheWholeRig) {
    ASSERT_TRUE(vehicle->trailer());
    for (int i = 0; i < 200; ++i) {
        drive(0.6f, 0.02, 0.3f);
        if (i >= 100) { // settled behind the rig
            ASSERT_TRUE(rigInFrame("/Chase")) << "forward, frame " << i;
        }
    }
    drive(0.0f, 4.0);
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        drive(-0.6f, 0.02, i < 100 ? 0.8f : -0.4f);
        widest = std::max(widest, std::abs(vehicle->trailer()->hitchAngle()));
        if (i < 75) // the swing round
            continue;
        for (const char* camera : {"/Camera-4-Orbit", "/Chase"})
            ASSERT_TRUE(rigInFrame(camera)) << "reversing, frame " << i;
    }
    EXPECT_GT(widest, 20.0f) << "the trailer swung out of line: " << widest;
}

TEST_F(ReversingCameraTest, TheTopViewFramesTheBayAndTheWholeRig) {
    // The bay lies 30 m ahead of the cab, the trailer's tail 13 m behind it.
    EXPECT_TRUE(rigInFrame("/Top"));
    EXPECT_TRUE(inFrame("/Top", *path("/Bay"), {0.0f, 0.0f, 0.0f}));
}

// Circling near the bay makes the room the rig needs grow and shrink all the time; the view
// must keep rig and bay in frame without rising and sinking with every turn.
TEST_F(ReversingCameraTest, TheTopViewHoldsItsHeightWhileTheRigManoeuvres) {
    const Transform& top = path("/Top")->transform();
    float last = top.position().y;
    int turns = 0, moving = 0, direction = 0;
    for (int i = 0; i < 600; ++i) {
        const bool back = (i / 150) % 2 == 1;
        drive(back ? -0.6f : 0.6f, 0.02, back ? -0.7f : 0.9f);
        ASSERT_TRUE(rigInFrame("/Top")) << "frame " << i;
        ASSERT_TRUE(inFrame("/Top", *path("/Bay"), {0.0f, 0.0f, 0.0f})) << "frame " << i;
        const float now = top.position().y;
        if (std::abs(now - last) > 1e-3f) {
            ++moving;
            const int d = now > last ? 1 : -1;
            turns += direction != 0 && d != direction;
            direction = d;
        }
        last = now;
    }
    EXPECT_LE(turns, 1) << "the view rose and sank " << turns << " times";
    EXPECT_LT(moving, 200) << "the height changed on " << moving << " of 600 frames";
}

TEST_F(ReversingCameraTest, ADragStillOrbitsAndHoldsTheSwingOff) {
    in().touchDown(0, {100, 100});
    frames(1);
    for (int i = 1; i <= 40; ++i) { // 0.8 s of dragging right
        in().touchMove(0, {100.0f + i, 100.0f});
        frames(1);
    }
    const float dragged = orbit().x;
    EXPECT_NEAR(dragged, 60.0f + 40 * 3.5f, 1e-2f);
    in().touchUp(0);
    drive(0.0f, 1.0);
    EXPECT_EQ(orbit().x, dragged);
}

TEST_F(ReversingCameraTest, InputOnAPausedGameNeverTurnsTheView) {
    engine.setTimeScale(0.0f); // as the pause menu does
    in().touchDown(0, {100, 100});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        in().touchMove(0, {100.0f + 20 * i, 100.0f});
        in().scroll(3);
        frames(1);
    }
    EXPECT_EQ(orbit().x, 60.0f);
    EXPECT_EQ(orbit().distance, 20.0f);
}

} // namespace
} // namespace hb::test
