// The render components' logic, headless: no GL is started in these tests.
#include "render_engine_fixture.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/camera_switcher.hpp"
#include "platform/render/chase_camera.hpp"
#include "platform/render/follow_camera.hpp"

#include <filesystem>
#include <fstream>

namespace hb::test {
namespace {

TEST_F(RenderEngineTest, OnWillRenderReachesWhatEachCameraSeesEvenHeadless) {
    load("mirror");
    engine.runFrames(2, 1.0 / 60.0);
    EXPECT_FALSE(rs().hasGl());
    EXPECT_EQ(at<WillRenderProbe>("/Listener")->seenBy, (std::vector<std::string>{"Main", "Main"}));
    EXPECT_TRUE(at<WillRenderProbe>("/Off")->seenBy.empty());
    // The disabled reflection camera ran only when the mirror asked, once per frame.
    EXPECT_EQ(at<ReflectionProbe>("/Glass")->passes, 2);
}

TEST_F(RenderEngineTest, BadRenderFieldsFailTheSceneLoadWithTheirPath) {
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "material": "Marble"})", "unknown material 'Marble'"},
        {R"({"type": "MeshRenderer", "mesh": "teapot"})", "unknown mesh 'teapot'"},
        {R"({"type": "MeshRenderer", "castShadows": "yes"})", "expected a boolean"},
        {R"({"type": "Camera", "clearFlags": "Sky"})", "unknown clear mode 'Sky'"},
        {R"({"type": "Light", "lightType": "Spot"})", "unknown light type 'Spot'"},
        {R"({"type": "TextMesh", "anchor": "Middle"})", "unknown anchor 'Middle'"},
    };
    const auto dir = std::filesystem::path(::testing::TempDir()) / "render_bad_scenes";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto file = dir / "bad.json";
        std::ofstream(file) << R"({"objects": [{"name": "X", "components": [)" << c.component
                            << "]}]}";
        std::string error;
        EXPECT_FALSE(engine.loadSceneFile(file, "bad", &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
    // A texture name may be a render texture that a camera later in the file makes, so an
    // unknown one is only known at the end of the load: the scene loads and the log says so.
    const auto file = dir / "brick.json";
    std::ofstream(file) << R"({"objects": [{"name": "Wall", "components": [)"
                        << R"({"type": "MeshRenderer", "texture": "brick"}]}]})";
    std::string error;
    ASSERT_TRUE(engine.loadSceneFile(file, "brick", &error)) << error;
    bool told = false;
    for (const std::string& line : engine.log().lines())
        told = told || line.find("texture 'brick' is neither") != std::string::npos;
    EXPECT_TRUE(told);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderEngineTest, SwitcherShowsOneCameraAndObeysItsAllowFlag) {
    load("cameras");
    engine.runFrame(1.0 / 60.0);
    auto* sw = at<CameraSwitcher>("/Switcher");
    auto shown = [&] {
        std::string s;
        for (const char* n : {"/Chase", "/Follow", "/Top"})
            s += object(n)->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    sw->next();
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(sw->current(), at<Camera>("/Follow"));
    sw->next();
    sw->next();
    EXPECT_EQ(shown(), "100") << "wraps round";
    sw->previous();
    EXPECT_EQ(shown(), "001");
    sw->setAllowSwitch(false);
    sw->next();
    EXPECT_EQ(shown(), "001") << "the player's button does nothing while switching is off";
    sw->select(4);
    EXPECT_EQ(shown(), "010") << "code may still choose";
}

TEST_F(RenderEngineTest, ChaseCameraSettlesBehindAndAboveItsTarget) {
    load("cameras");
    GameObject* truck = object("/Truck");
    auto* chase = at<ChaseCamera>("/Chase");
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(chase->target.get(), truck) << "without a target it takes the Player";
    Transform& cam = object("/Chase")->transform();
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

TEST_F(RenderEngineTest, FollowAndTopDownCamerasHoldTheirPlaces) {
    load("cameras");
    engine.runFrame(1.0 / 60.0);
    object("/Follow")->setActive(true);
    object("/Top")->setActive(true);
    GameObject* truck = object("/Truck");
    truck->transform().setEulerAngles(glm::vec3(0, 90, 0));
    engine.runFrames(400, 1.0 / 60.0);
    // The offset (0, 4, -9) turns with the truck's heading: 9 m behind is -X now.
    glm::vec3 p = object("/Follow")->transform().position();
    EXPECT_NEAR(p.x, -9.0f, 0.05f);
    EXPECT_NEAR(p.y, 4.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);

    Transform& top = object("/Top")->transform();
    EXPECT_NEAR(glm::distance(top.position(), glm::vec3(10, 30, 20)), 0.0f, 1e-3f);
    EXPECT_NEAR(top.forward().y, -1.0f, 1e-4f);
    EXPECT_NEAR(top.up().x, 1.0f, 1e-3f) << "yaw 90 turns the picture";
}

} // namespace
} // namespace hb::test
