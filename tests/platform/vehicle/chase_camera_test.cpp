// The chase camera headless, on tests/fixtures/vehicle.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

#include <gtest/gtest.h>
#include <string>

namespace hb::test {
namespace {

TEST(ChaseCameraTest, SettlesBehindAndAboveItsTarget) {
    registerVehicleTypes(TypeRegistry::instance());
    Engine engine;
    engine.assetDir = std::string(HB_FIXTURE_DIR) + "/vehicle";
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow("chase_camera", &error)) << error;
    GameObject* truck = engine.scene()->findByPath("/Truck");
    GameObject* camera = engine.scene()->findByPath("/Chase");
    auto* chase = camera->getComponent<ChaseCamera>();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(chase->target.get(), truck) << "without a target it takes the Player";
    Transform& cam = camera->transform();
    EXPECT_NEAR(cam.position().z, -8.0f, 1e-3f);
    EXPECT_NEAR(cam.position().y, 3.0f, 1e-3f);

    // The truck turns right and drives; the camera swings round after it, not at once.
    truck->transform().setEulerAngles(glm::vec3(0, 90, 0));
    truck->transform().setPosition(glm::vec3(5, 0, 0));
    engine.runFrame(1.0 / 60.0);
    EXPECT_LT(cam.position().z, -7.5f)
        << "one frame later it is still mostly behind the old heading";
    engine.runFrames(240, 1.0 / 60.0);
    EXPECT_NEAR(cam.position().x, 5.0f - 8.0f, 0.05f);
    EXPECT_NEAR(cam.position().z, 0.0f, 0.05f);
    // Distance and height may change every frame (a slider, a hitched trailer).
    chase->distance = 12.0f;
    chase->height = 5.0f;
    engine.runFrames(300, 1.0 / 60.0);
    EXPECT_NEAR(cam.position().x, 5.0f - 12.0f, 0.05f);
    EXPECT_NEAR(cam.position().y, 5.0f, 0.05f);
    // It looks at the truck.
    glm::vec3 toTruck = glm::normalize(truck->transform().position() - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toTruck), 0.97f);
}

} // namespace
} // namespace hb::test
