#include "demo_scene.hpp"
#include "gl_fixture.hpp"

#include "platform/render/image_io.hpp"

namespace hb::test {
namespace {

class EffectsTest : public GlTest {
  protected:
    int redAt(const PixelImage& image, int x, int y) { return image.channel(x, y, 0); }
};

// A small white-hot square on black: with bloom its glow reaches pixels beside it; at quality
// 0 the effect is skipped even when the camera asks for it.
TEST_F(EffectsTest, BloomGlowsAroundBrightPixelsFromQualityOne) {
    DemoScene scene(*renderer_);
    auto hot = std::make_shared<Material>("hot", ShaderKind::Unlit);
    scene.add(PrimitiveType::Quad, "White", {0, 0, 5}, {}, glm::vec3(0.6f));
    scene.items[0].material = hot.get();
    RenderCamera cam;
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = glm::vec4(0, 0, 0, 1);
    CameraEffects fx;
    fx.bloom.enabled = true;
    fx.bloom.intensity = 1.5f;
    auto glowBeside = [&](int quality, const CameraEffects& effects) {
        renderer_->setQualityLevel(quality);
        renderer_->render(cam, scene.items, effects);
        PixelImage image = renderer_->readScreen();
        return redAt(image, image.width / 2 + 10, image.height / 2);
    };
    EXPECT_EQ(glowBeside(1, {}), 0);
    EXPECT_GT(glowBeside(1, fx), 6);
    EXPECT_EQ(glowBeside(0, fx), 0);
}

// Looking toward the sun over a wall: shafts add light to the sky around the sun.
TEST_F(EffectsTest, LightShaftsBrightenTheSkyTowardTheSun) {
    DemoScene scene(*renderer_);
    LightSetup lights;
    lights.sun.direction = glm::normalize(glm::vec3(0, -0.25f, -1));
    renderer_->setLights(lights);
    renderer_->setSky(renderer_->materials().get("SkySunset"));
    scene.add(PrimitiveType::Box, "Concrete", {0, 1, 20}, {}, {60, 2, 1});
    RenderCamera cam;
    cam.cameraToWorld = composeTrs({0, 1.8f, 0}, {-6, 0, 0}, glm::vec3(1));
    renderer_->setQualityLevel(1);
    renderer_->render(cam, scene.items);
    PixelImage plain = renderer_->readScreen();
    CameraEffects fx;
    fx.shafts.enabled = true;
    renderer_->render(cam, scene.items, fx);
    PixelImage shafts = renderer_->readScreen();
    long plainSum = 0, shaftSum = 0;
    for (size_t i = 0; i < plain.rgba.size(); i += 4) {
        plainSum += plain.rgba[i];
        shaftSum += shafts.rgba[i];
    }
    EXPECT_GT(shaftSum, plainSum + static_cast<long>(plain.rgba.size() / 4) * 2);
}

} // namespace
} // namespace hb::test
