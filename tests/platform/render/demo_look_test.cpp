#include "demo_scene.hpp"
#include "gl_fixture.hpp"

#include "platform/render/image_io.hpp"

#include <cstdlib>

namespace hb::test {
namespace {

// The parking lot at 1280x720 with sky, shadows and effects. Writes /tmp/demo_renderer.png (or the
// path in HB_DEMO_PNG; HB_DEMO_QUALITY picks another quality level) for a person to look at,
// and checks the picture is not degenerate: sky on top, lit ground below, variety of colour.
TEST_F(GlTest, DemoParkingLotLooksLikeAScene) {
    renderer_->useOffscreenScreen(1280, 720);
    const char* quality = std::getenv("HB_DEMO_QUALITY");
    renderer_->setQualityLevel(quality ? std::atoi(quality) : 2);
    DemoScene scene(*renderer_);
    scene.buildParkingLot();
    CameraEffects fx;
    fx.bloom.enabled = true;
    fx.shafts.enabled = true;
    renderer_->render(scene.camera(), scene.items, fx);
    PixelImage image = renderer_->readScreen();
    const char* path = std::getenv("HB_DEMO_PNG");
    std::string error;
    ASSERT_TRUE(writePng(path ? path : "/tmp/demo_renderer.png", image, &error)) << error;

    // Sky: blue dominates at the top centre.
    EXPECT_GT(image.channel(640, 8, 2), image.channel(640, 8, 0));
    EXPECT_GT(image.channel(640, 8, 2), 150);
    // Ground at the bottom is lit, not black.
    EXPECT_GT(image.channel(640, 710, 1), 50);
    std::vector<int> histogram(64, 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        ++histogram[(image.rgba[i] >> 6) * 16 + (image.rgba[i + 1] >> 6) * 4 +
                    (image.rgba[i + 2] >> 6)];
    int used = 0;
    for (int h : histogram)
        used += h > 500 ? 1 : 0;
    EXPECT_GE(used, 8);
}

} // namespace
} // namespace hb::test
