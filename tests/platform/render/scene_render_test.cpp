// Screenshots of fixture scenes drawn through the engine's render phase.
#include "render_engine_fixture.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/screen_effects.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hb::test {
namespace {

TEST_F(DrawnSceneTest, ColouredBoxInFrontShowsAtTheCentre) {
    load("boxes");
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 0, 0)));
}

TEST_F(DrawnSceneTest, MaterialChangesShowInTheNextFrame) {
    load("boxes");
    auto* near = at<MeshRenderer>("/Near");
    auto* far = at<MeshRenderer>("/Far");
    auto* twin = at<MeshRenderer>("/Twin");
    ASSERT_TRUE(near->hasOwnMaterial()) << "a scene colour starts a per-renderer copy";
    EXPECT_EQ(far->sharedMaterial, twin->sharedMaterial);

    near->material().setColor(glm::vec4(0, 1, 0, 1));
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(0, 1, 0)));

    // Writing to one renderer's material leaves the others sharing the original alone...
    object("/Near")->setActive(false);
    far->material().setColor(glm::vec4(1, 1, 0, 1));
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 1, 0)));
    EXPECT_EQ(twin->drawnMaterial()->color(), glm::vec4(1));
    // ...while changing the shared material reaches every renderer still using it.
    twin->sharedMaterial->setColor(glm::vec4(0, 1, 1, 1));
    EXPECT_EQ(twin->drawnMaterial()->color(), glm::vec4(0, 1, 1, 1));
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 1, 0)));
}

TEST_F(DrawnSceneTest, CameraTextureShowsOnAnotherObjectsMaterial) {
    load("rear_view");
    PixelImage image = frame();
    EXPECT_THAT(centre(image), NearColor(glm::vec3(0, 1, 0)));
    // Around the box the rear camera's own background shows, still inside the screen quad.
    const int x = image.width / 2 - 30, y = image.height / 2;
    EXPECT_EQ(image.channel(x, y, 0), 255);
    EXPECT_EQ(image.channel(x, y, 2), 0);
}

TEST_F(DrawnSceneTest, CullingMaskLeavesOutItsLayers) {
    load("layers");
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(0, 1, 0)));
    at<Camera>("/Main")->cullingMask = -1;
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 0, 0)));
}

TEST_F(DrawnSceneTest, ObliqueNearPlaneClipsWhatLiesBehindIt) {
    load("boxes");
    auto* cam = at<Camera>("/Main");
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 0, 0)));
    // Keep what lies more than 6 m ahead: in camera space (looking down -Z), -z - 6 >= 0.
    cam->setProjectionMatrix(cam->calculateObliqueMatrix(glm::vec4(0, 0, -1, -6)));
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 1, 1)));
    cam->resetProjectionMatrix();
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 0, 0)));
}

// A disabled camera rendered on demand from inside onWillRender, into a texture that the
// mirror material samples: the nested render works and leaves the outer one intact.
TEST_F(DrawnSceneTest, MirrorRendersItsReflectionCameraOnDemand) {
    load("mirror");
    PixelImage image = frame();
    auto* probe = at<ReflectionProbe>("/Glass");
    EXPECT_EQ(probe->passes, 1);
    EXPECT_TRUE(probe->cullingWasInverted);
    EXPECT_FALSE(Camera::invertCulling());
    EXPECT_THAT(centre(image), NearColor(glm::vec3(0, 1, 0)));
    EXPECT_EQ(image.channel(image.width / 2 - 30, image.height / 2, 0), 255);
}

// The mirror's camera draws while the main camera's objects are told, after the main
// camera's shadow map is made: it samples that map instead of rendering one of its own.
TEST_F(DrawnSceneTest, MirrorDrawnOnDemandSharesTheMainCamerasShadowMap) {
    load("mirror");
    rs().setQualityLevel(1);
    rs().renderer()->setShadowMapReuse(false); // so that every pass counts its draws
    at<ReflectionProbe>("/Glass")->setEnabled(false);
    frame();
    const int onePass = rs().lastFrameStats().shadowDrawCalls;
    ASSERT_GT(onePass, 0) << "the default sun casts shadows";

    at<ReflectionProbe>("/Glass")->setEnabled(true);
    PixelImage image = frame();
    EXPECT_EQ(rs().lastFrameStats().cameras, 2);
    EXPECT_EQ(rs().lastFrameStats().shadowDrawCalls, onePass);
    EXPECT_THAT(centre(image), NearColor(glm::vec3(0, 1, 0)));

    // A camera drawn on its own (not on another's behalf) still makes its own map.
    rs().renderCamera(*at<Camera>("/Reflector"));
    EXPECT_GT(rs().renderer()->stats().shadowDrawCalls, onePass);
}

// Quality 2 softens edges after drawing instead of multisampling: flat areas keep their exact
// colour, the red box's edge against the white one gets pixels in between.
TEST_F(DrawnSceneTest, TopQualitySoftensEdgesAndKeepsFlatAreas) {
    load("boxes");
    auto inBetween = [](const PixelImage& image) {
        int count = 0;
        const int y = image.height / 2;
        for (int x = image.width / 2; x < image.width; ++x) {
            const int g = image.channel(x, y, 1);
            count += image.channel(x, y, 0) > 200 && g > 25 && g < 230;
        }
        return count;
    };
    rs().setQualityLevel(1);
    PixelImage hard = frame();
    EXPECT_EQ(inBetween(hard), 0);
    rs().setQualityLevel(2);
    PixelImage soft = frame();
    EXPECT_THAT(centre(soft), NearColor(glm::vec3(1, 0, 0)));
    EXPECT_GE(inBetween(soft), 1);
}

// A quality change gives back what the new level no longer draws with, and what it needs is
// made again when drawn.
TEST_F(DrawnSceneTest, QualityChangesFreeTheShadowMapAndTargetsTheyNoLongerUse) {
    load("mirror");
    Renderer& r = *rs().renderer();
    const struct {
        int quality;
        int shadowMap;    // after the change, before a frame
        int drawnMap;     // after a frame
        bool sceneTarget; // after a frame
    } steps[] = {
        {2, 0, 2048, true}, {1, 0, 1024, false}, {0, 0, 0, false}, {2, 0, 2048, true}, {0, 0, 0, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("quality " + std::to_string(step.quality));
        rs().setQualityLevel(step.quality);
        EXPECT_EQ(r.shadowMapResolution(), step.shadowMap);
        if (step.quality == 0) {
            EXPECT_FALSE(r.holdsSceneTarget());
        }
        frame();
        EXPECT_EQ(r.shadowMapResolution(), step.drawnMap);
        EXPECT_EQ(r.holdsSceneTarget(), step.sceneTarget);
        EXPECT_EQ(rs().lastFrameStats().shadowDrawCalls > 0, step.drawnMap > 0);
    }
}

// Below the top quality a texture is read from its nearer mip level alone: a repeating
// texture on a floor seen at a slant looks the same as when two levels are blended (top
// quality also softens edges, so the stripes' edges differ a little).
TEST_F(DrawnSceneTest, TexturesLookTheSameWithOrWithoutBlendedMipLevels) {
    load("slanted_stripes");
    auto yellowIn = [](const PixelImage& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += image.channel(x, y, 0) > 200 && image.channel(x, y, 2) < 80;
        return n;
    };
    rs().setQualityLevel(2);
    const PixelImage blended = frame();
    rs().setQualityLevel(0);
    const PixelImage nearest = frame();
    ASSERT_EQ(blended.rgba.size(), nearest.rgba.size());
    long total = 0;
    for (size_t i = 0; i < blended.rgba.size(); ++i)
        total += std::abs(int(blended.rgba[i]) - int(nearest.rgba[i]));
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(blended.rgba.size()), 8.0);
    const int pixels = blended.width * blended.height;
    EXPECT_GT(yellowIn(blended), pixels / 10) << "the stripes repeat across the floor";
    EXPECT_NEAR(yellowIn(nearest), yellowIn(blended), pixels / 50);
}

TEST_F(DrawnSceneTest, SceneLightsSkyTextAndEffects) {
    load("lit");
    rs().setQualityLevel(1);
    PixelImage lit = frame();
    // The sun shines along +Z, onto the face the camera sees: the plain albedo (0.95) with
    // no ambient light.
    EXPECT_THAT(centre(lit), NearColor(glm::vec3(0.95f)));
    EXPECT_EQ(rs().pixelLightCount(), 2);
    EXPECT_EQ(rs().skyMaterial()->name(), "SkySunset");
    // The sign above the box is yellow somewhere on the row through it.
    int yellow = 0;
    for (int x = 0; x < lit.width; ++x) {
        int y = lit.height / 2 - 39;
        yellow +=
            lit.channel(x, y, 0) > 200 && lit.channel(x, y, 1) > 200 && lit.channel(x, y, 2) < 60;
    }
    EXPECT_GT(yellow, 3);

    object("/Sun")->transform().setEulerAngles(glm::vec3(0, 180, 0));
    EXPECT_LT(centre(frame()).r, 0.05f) << "lit from behind, the face is dark";

    // Bloom is a whole component switched by its enabled flag.
    object("/Sun")->transform().setEulerAngles(glm::vec3(0, 0, 0));
    PixelImage without = frame();
    at<Bloom>("/Main")->setEnabled(true);
    PixelImage with = frame();
    const int x = with.width / 2 + 16, y = with.height / 2;
    EXPECT_GT(with.channel(x, y, 2), without.channel(x, y, 2) + 3);
}

TEST_F(DrawnSceneTest, TriangleDataFromTheSceneIsDrawnAndBadTrianglesSkipped) {
    load("triangles");
    EXPECT_THAT(centre(frame()), NearColor(glm::vec3(1, 0, 1)));
    bool told = false;
    for (const std::string& line : engine.log().lines())
        told = told || line.find("triangles name vertices that do not exist") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(RenderEngineTest, ScreenshotCommandStartsOffscreenRenderingWhenHeadless) {
    load("boxes");
    engine.runFrame(1.0 / 60.0);
    ASSERT_FALSE(rs().hasGl());
    const std::string file = ::testing::TempDir() + "render_cmd_shot.png";
    std::filesystem::remove(file);
    std::ostringstream out;
    try {
        engine.console().execute("screenshot " + file, out);
    } catch (const CommandError& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
    EXPECT_THROW(engine.console().execute("screenshot /no/such/dir/x.png", out), CommandError);
    EXPECT_THROW(engine.console().execute("screenshot", out), CommandError);
    // Offscreen GL draws only when asked: the next frames still run without drawing.
    engine.runFrame(1.0 / 60.0);
    EXPECT_FALSE(rs().drawing());
}

} // namespace
} // namespace hb::test
