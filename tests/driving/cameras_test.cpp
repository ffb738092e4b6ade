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
