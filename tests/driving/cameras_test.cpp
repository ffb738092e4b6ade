#include <glm/geometric.hpp>

#include "driving/CameraMove.hpp"
#include "driving/MenuCamera.hpp"
#include "driving/kameraacisi.hpp"
#include "driving_fixture.hpp"
#include "platform/vehicle/chase_camera.hpp"

namespace hb::test {
namespace {

TEST_F(DrivingTest, TheSliderHoldsTheChaseCameraDistanceEveryFrame) {
    load("chase");
    frames(1);
    auto& chase = *at<ChaseCamera>("/ChaseCam");
    EXPECT_EQ(chase.distance, 8.0f);
    at<kameraacisi>("/Slider")->setvolume(12.5f);
    frames(1);
    EXPECT_EQ(chase.distance, 12.5f);
    chase.distance = 23.0f; // as a hitched trailer asks
    frames(1);
    EXPECT_EQ(chase.distance, 12.5f);
}

TEST_F(DrivingTest, TheSliderWithoutAChaseCameraDoesNothing) {
    load("chase_none");
    at<kameraacisi>("/Slider")->setvolume(3.0f);
    frames(3);
    EXPECT_EQ(at<kameraacisi>("/Slider")->deger, 3.0f);
}

// The pause menu's slider over the yards' cameras: the orbit camera in use, the chase camera
// hidden until the player switches to it. The game is paused, as under the menu.
TEST_F(DrivingTest, TheSliderChangesOnlyTheDistanceOfTheCameraInUse) {
    load("slider_cameras");
    frames(20); // past the orbit camera's start-up
    engine.setTimeScale(0.0f);
    auto& orbit = *at<CameraMove>("/Orbit");
    auto& chase = *at<ChaseCamera>("/Chase");
    auto& slider = *at<kameraacisi>("/Slider");
    const float yaw = orbit.x, pitch = orbit.y;
    ASSERT_EQ(orbit.distance, 26.0f);

    slider.setvolume(12.0f);
    frames(1);
    EXPECT_EQ(orbit.distance, 12.0f);
    EXPECT_EQ(orbit.x, yaw);
    EXPECT_EQ(orbit.y, pitch);
    const glm::vec3 focus = path("/Truck")->transform().position() + glm::vec3(0, 1.5f, 0);
    EXPECT_NEAR(glm::distance(path("/Orbit")->transform().position(), focus), 12.0f, 1e-3f)
        << "the view behind the menu moves in at once";
    EXPECT_EQ(chase.distance, 16.0f) << "a hidden camera keeps its own";

    engine.setTimeScale(1.0f);
    in().scroll(5); // the player's own zoom goes on from the slider's value
    frames(1);
    frames(1);
    EXPECT_NEAR(orbit.distance, 18.0f, 1e-4f);
    slider.setvolume(8.0f);
    frames(1);
    EXPECT_EQ(orbit.distance, 10.0f) << "within the orbit's zoom range";

    path("/Orbit")->setActive(false);
    path("/Chase")->setActive(true);
    frames(1);
    EXPECT_EQ(chase.distance, 8.0f);
    EXPECT_EQ(chase.height, 6.0f);
    chase.distance = 23.0f; // as a hitched trailer asks
    frames(1);
    EXPECT_EQ(chase.distance, 8.0f);
    EXPECT_EQ(orbit.distance, 10.0f);
}

TEST_F(DrivingTest, TheMenuCameraStandsAsideOnlyInGarageScenes) {
    struct Case {
        const char* scene;
        bool kept;
    } cases[] = {{"MyGarage", false}, {"Garage2", false}, {"garage", true}, {"giris", true}};
    for (const Case& c : cases) {
        loadAs("menu_camera", c.scene);
        frames(1);
        EXPECT_EQ(path("/MenuCam")->activeSelf(), c.kept) << c.scene;
    }
}

} // namespace
} // namespace hb::test
