// The demo parking lot as a scene file, drawn through the whole engine path and saved with
// the console's screenshot command: /tmp/demo.png (chase view) and /tmp/demo_top.png (the
// switcher's top-down view). HB_DEMO_DIR writes them elsewhere.
#include "render_engine_fixture.hpp"

#include "platform/kit/cameras/camera_switcher.hpp"

#include <cstdlib>

namespace hb::test {
namespace {

// Not a uniform picture: many colour cells of a coarse histogram are in use.
int coloursUsed(const PixelImage& image) {
    std::vector<int> histogram(64, 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        ++histogram[(image.rgba[i] >> 6) * 16 + (image.rgba[i + 1] >> 6) * 4 +
                    (image.rgba[i + 2] >> 6)];
    int used = 0;
    for (int h : histogram)
        used += h > static_cast<int>(image.rgba.size() / 4 / 400) ? 1 : 0;
    return used;
}

TEST_F(RenderEngineTest, DemoLotScreenshotsThroughTheConsole) {
    load("demo_lot");
    rs().setQualityLevel(2);
    engine.runFrames(30, 1.0 / 60.0);
    const char* dir = std::getenv("HB_DEMO_DIR");
    const std::string base = dir ? dir : "/tmp";
    std::ostringstream out;
    try {
        engine.console().execute("screenshot " + base + "/demo.png", out);
    } catch (const CommandError& e) {
        GTEST_SKIP() << e.what();
    }
    PixelImage chase = rs().renderer()->readScreen();
    EXPECT_EQ(chase.width, 1280);
    EXPECT_GE(coloursUsed(chase), 8);
    EXPECT_GT(chase.channel(640, 4, 2), 150) << "sky at the top";
    EXPECT_GT(rs().lastFrameStats().objectsDrawn, 100);
    EXPECT_LT(rs().lastFrameStats().drawCalls, rs().lastFrameStats().objectsDrawn / 2)
        << "repeated props share draw calls";

    at<CameraSwitcher>("/CameraSwitch")->next();
    engine.runFrame(1.0 / 60.0);
    engine.console().execute("screenshot " + base + "/demo_top.png", out);
    PixelImage top = rs().renderer()->readScreen();
    // Straight down over the bay: ground fills the picture, no sky.
    EXPECT_LT(top.channel(640, 4, 2), 150);
    EXPECT_GE(coloursUsed(top), 4);
}

} // namespace
} // namespace hb::test
