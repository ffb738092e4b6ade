#include <cmath>

#include <fmt/format.h>

#include "driving/BayPointer.hpp"
#include "driving_fixture.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

// The distance label measures from the truck it looks up each frame. A truck that goes, a new
// one that comes and one that is hidden must all be seen, not a remembered one.
class BayPointerTest : public DrivingTest {};

TEST_F(BayPointerTest, TheDistanceFollowsATruckDestroyedAndReplaced) {
    engine.assetDir = HB_ASSET_DIR;
    loadAs("bay_pointer", "bay_pointer");
    auto distance = [&] { return at<Label>("/Distance")->text; };
    frames(2);
    ASSERT_TRUE(at<BayPointer>("/Pointer")->pointing()) << "the bay is behind the camera";
    const glm::vec3 truck = path("/Truck")->transform().position();
    EXPECT_EQ(distance(), fmt::format("{} m", static_cast<int>(std::lround(
                                                  glm::length(glm::vec2(truck.x, truck.z + 60.0f))))));

    path("/Truck")->destroy();
    frames(1);
    EXPECT_EQ(distance(), "61 m") << "no truck: from the camera at (10, 20, 0)";

    std::string error;
    GameObject* next = SceneLoader(engine.assetDir).instantiate(*engine.scene(), "truck_rigid",
                                                                nullptr, error);
    ASSERT_TRUE(next) << error;
    next->transform().setPosition({0.0f, 0.5f, 30.0f});
    frames(1);
    EXPECT_EQ(distance(), "90 m") << "the new truck, 90 m from the bay";

    next->setActive(false);
    frames(1);
    EXPECT_EQ(distance(), "61 m") << "a hidden truck is no truck";
    next->setActive(true);
    frames(1);
    EXPECT_EQ(distance(), "90 m");
}

} // namespace
} // namespace hb::test
