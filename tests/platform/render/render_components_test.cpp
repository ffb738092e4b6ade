// The render components' logic, headless: no GL is started in these tests.
#include "render_engine_fixture.hpp"

#include "platform/render/camera.hpp"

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

} // namespace
} // namespace hb::test
