#include "demo_scene.hpp"
#include "gl_fixture.hpp"

#include "platform/engine/launch_trace.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/render_texture.hpp"

#include <cstdlib>
#include <functional>

namespace hb::test {
namespace {

class RendererTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scene_ = std::make_unique<DemoScene>(*renderer_);
        camera_.clearFlags = ClearFlags::SolidColor;
        camera_.backgroundColor = glm::vec4(0, 0, 1, 1);
        camera_.cameraToWorld = glm::mat4(1.0f); // at the origin, looking along +Z
    }
    PixelImage frame() {
        renderer_->render(camera_, scene_->items);
        return renderer_->readScreen();
    }
    static void expectPixel(const PixelImage& image, int x, int y, glm::vec3 want, int tolerance = 3) {
        const uint8_t* p = &image.rgba[static_cast<size_t>(y * image.width + x) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], want[c] * 255.0f, tolerance)
                << "pixel (" << x << ", " << y << ") is " << hexColor(p);
    }
    void expectCentre(glm::vec3 want, int tolerance = 3) {
        PixelImage image = frame();
        expectPixel(image, image.width / 2, image.height / 2, want, tolerance);
    }
    std::shared_ptr<Material> unlit(glm::vec4 color) {
        auto m = std::make_shared<Material>("test", ShaderKind::Unlit);
        m->setColor(color);
        owned_.push_back(m);
        return m;
    }
    // A sun straight overhead casting full shadows on a wide white floor, no fog.
    LightSetup overheadSunOnAWhiteFloor() {
        LightSetup lights;
        lights.sun.direction = {0, -1, 0};
        lights.sun.shadowStrength = 1.0f;
        lights.ambientSky = lights.ambientGround = glm::vec3(0.2f);
        lights.fog = false;
        renderer_->setLights(lights);
        scene_->add(PrimitiveType::Plane, "White", {0, 0, 8}, {}, glm::vec3(30));
        return lights;
    }
    std::unique_ptr<DemoScene> scene_;
    RenderCamera camera_;
    std::vector<std::shared_ptr<Material>> owned_;
};

// A launch compiles only the programs its first frame draws with, each once, when first drawn.
TEST_F(RendererTest, ProgramsAreCompiledWhenFirstDrawnWithAndOnlyOnce) {
    auto compiled = [] {
        std::vector<std::string> names;
        for (const LaunchTrace::Phase& p : LaunchTrace::phases())
            if (p.name.rfind("program ", 0) == 0)
                names.push_back(p.name.substr(8));
        return names;
    };
    using Names = std::vector<std::string>;
    LaunchTrace::start(LaunchTrace::Clock::now());
    renderer_ = std::make_unique<Renderer>();
    std::string error;
    ASSERT_TRUE(renderer_->init("", &error)) << error;
    renderer_->useOffscreenScreen(160, 120);
    scene_ = std::make_unique<DemoScene>(*renderer_);
    const std::string common = "lit textured 1-tap shadows";
    EXPECT_EQ(compiled(), Names{common}) << "the one that tells whether GL draws at all";

    renderer_->setQualityLevel(1);
    LightSetup lights;
    lights.sun.direction = {0, 0, 1};
    lights.sun.shadows = false;
    renderer_->setLights(lights);
    scene_->add(PrimitiveType::Box, "White", {0, 0, 4});
    auto lit = std::make_shared<Material>("lit", ShaderKind::Lit);
    scene_->items[0].material = lit.get();
    frame();
    frame();
    EXPECT_EQ(compiled(), (Names{common, "lit"})) << "untextured, no shadows";

    scene_->items[0].material = unlit({1, 0, 0, 1}).get();
    expectCentre({1, 0, 0});
    expectCentre({1, 0, 0});
    LaunchTrace::stop();
    EXPECT_EQ(compiled(), (Names{common, "lit", "unlit"}));
}

TEST_F(RendererTest, BoxInFrontShowsItsColourAtTheCentre) {
    struct Case {
        const char* name;
        ShaderKind shader;
        glm::vec4 color;
        glm::vec3 expected;
    };
    // The lit case has the sun straight behind the camera and no ambient light, so the face
    // toward the camera gets exactly its albedo.
    const Case cases[] = {
        {"unlit red", ShaderKind::Unlit, {1, 0, 0, 1}, {1, 0, 0}},
        {"unlit teal", ShaderKind::Unlit, {0.0f, 0.5f, 0.5f, 1}, {0.0f, 0.5f, 0.5f}},
        {"lit yellow", ShaderKind::Lit, {0.9f, 0.8f, 0.1f, 1}, {0.9f, 0.8f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int quality = 0; quality < kQualityLevels; ++quality) {
            SCOPED_TRACE(quality);
            renderer_->setQualityLevel(quality);
            LightSetup lights;
            lights.sun.direction = {0, 0, 1};
            lights.sun.color = glm::vec3(1);
            lights.sun.intensity = 1.0f;
            lights.ambientSky = lights.ambientGround = glm::vec3(0);
            lights.fog = false;
            renderer_->setLights(lights);
            auto m = std::make_shared<Material>("box", c.shader);
            m->setColor(c.color);
            scene_->items.clear();
            scene_->add(PrimitiveType::Box, "White", {0, 0, 4});
            scene_->items[0].material = m.get();
            expectCentre(c.expected, 4);
        }
    }
}

TEST_F(RendererTest, MaterialColourChangeShowsInTheNextFrame) {
    auto m = unlit({1, 0, 0, 1});
    scene_->add(PrimitiveType::Box, "White", {0, 0, 4});
    scene_->items[0].material = m.get();
    expectCentre({1, 0, 0});
    m->setColor(glm::vec4(0, 1, 0, 1));
    expectCentre({0, 1, 0});
}

TEST_F(RendererTest, CameraRendersIntoTextureSampledBySecondObject) {
    // Camera A sees a green box far to the side, into a texture; camera B looks at a quad
    // whose material samples that texture.
    auto target = std::make_shared<RenderTexture>(64, 64);
    ASSERT_TRUE(target->complete());
    scene_->add(PrimitiveType::Box, "White", {100, 0, 4});
    scene_->items[0].material = unlit({0, 1, 0, 1}).get();
    RenderCamera a = camera_;
    a.cameraToWorld = composeTrs({100, 0, 0}, {}, glm::vec3(1));
    a.targetTexture = target;
    a.backgroundColor = glm::vec4(1, 0, 0, 1);
    renderer_->render(a, scene_->items);

    auto screen = unlit({1, 1, 1, 1});
    screen->setMainTexture(target);
    scene_->add(PrimitiveType::Quad, "White", {0, 0, 3}, {}, glm::vec3(4));
    scene_->items[1].material = screen.get();
    PixelImage image = frame();
    expectPixel(image, image.width / 2, image.height / 2, {0, 1, 0});
    // Camera A's background shows around its box, inside the quad.
    expectPixel(image, image.width / 2 - 30, image.height / 2, {1, 0, 0});
}

TEST_F(RendererTest, CullingMaskLeavesOutExcludedLayers) {
    scene_->add(PrimitiveType::Box, "White", {0, 0, 4}, {}, glm::vec3(1), 5);
    scene_->items[0].material = unlit({1, 0, 0, 1}).get();
    scene_->add(PrimitiveType::Box, "White", {0, 0, 9}, {}, glm::vec3(4), 0);
    scene_->items[1].material = unlit({0, 1, 0, 1}).get();
    expectCentre({1, 0, 0});
    camera_.cullingMask = ~(1u << 5);
    expectCentre({0, 1, 0});
    camera_.cullingMask = 0;
    expectCentre({0, 0, 1});
}

TEST_F(RendererTest, ObliqueNearPlaneClipsWhatLiesBehindIt) {
    scene_->add(PrimitiveType::Box, "White", {0, 0, 4});
    scene_->items[0].material = unlit({1, 0, 0, 1}).get();
    scene_->add(PrimitiveType::Box, "White", {0, 0, 12}, {}, glm::vec3(6));
    scene_->items[1].material = unlit({0, 1, 0, 1}).get();
    expectCentre({1, 0, 0});
    // Keep camera-space points more than 6 m ahead (camera space looks down -Z): -z - 6 >= 0.
    float aspect = renderer_->targetAspect(camera_);
    camera_.customProjection = camera_.calculateObliqueMatrix({0, 0, -1, -6}, aspect);
    expectCentre({0, 1, 0});
}

TEST_F(RendererTest, InvertedCullingShowsBackFacesInstead) {
    scene_->add(PrimitiveType::Quad, "White", {0, 0, 4}, {}, glm::vec3(3));
    scene_->items[0].material = unlit({1, 1, 0, 1}).get();
    expectCentre({1, 1, 0});
    renderer_->setInvertCulling(true);
    expectCentre({0, 0, 1});
    // Turned round, the quad shows its front again only while culling is inverted.
    scene_->items[0].model = composeTrs({0, 0, 4}, {0, 180, 0}, glm::vec3(3));
    expectCentre({1, 1, 0});
    renderer_->setInvertCulling(false);
    expectCentre({0, 0, 1});
}

// A point light hovering over the middle of a two-triangle floor: per pixel it lights the
// spot under it, per vertex (count 0) the far corners see nothing and the spot stays dark.
TEST_F(RendererTest, PixelLightCountMovesPointLightsToVertices) {
    LightSetup lights;
    lights.sun.enabled = false;
    lights.ambientSky = lights.ambientGround = glm::vec3(0.1f);
    lights.fog = false;
    lights.points.push_back({{0, 1, 6}, {1, 1, 1}, 1.0f, 4.0f});
    renderer_->setLights(lights);
    scene_->add(PrimitiveType::Plane, "White", {0, -0.5f, 6}, {}, glm::vec3(40));
    camera_.cameraToWorld = composeTrs({0, 3, 2}, {35, 0, 0}, glm::vec3(1));
    auto brightness = [&] {
        PixelImage image = frame();
        return image.channel(image.width / 2, image.height / 2, 0);
    };
    renderer_->setPixelLightCount(1);
    int perPixel = brightness();
    renderer_->setPixelLightCount(0);
    int perVertex = brightness();
    EXPECT_GT(perPixel, perVertex + 80);
    EXPECT_LT(perVertex, 60);
}

// Lit pixels compute only what their draw has on (texture, gloss, lights per pixel or per
// vertex, cut-out), each combination its own program. Each feature must show where it is on,
// and an object must look the same drawn alone as among objects shaded by other programs.
TEST_F(RendererTest, EachShadingFeatureShowsAndObjectsLookAsDrawnAlone) {
    renderer_->setQualityLevel(1);
    renderer_->setPixelLightCount(1);
    LightSetup lights;
    lights.sun.direction = {0, 0, 1}; // straight from behind the camera: faces mirror it
    lights.sun.shadows = false;
    lights.ambientSky = lights.ambientGround = glm::vec3(0.1f);
    lights.fog = false;
    // Two lamps in front of the left box: the brighter per pixel, the other per vertex.
    lights.points.push_back({{-1.5f, 0, 2.0f}, {0, 0, 1}, 2.0f, 3.0f});
    lights.points.push_back({{-1.5f, 0, 2.2f}, {0, 1, 0}, 1.0f, 3.0f});
    renderer_->setLights(lights);
    auto material = [&](glm::vec4 color) {
        auto m = std::make_shared<Material>("m", ShaderKind::Lit);
        m->setColor(color);
        owned_.push_back(m);
        return m;
    };
    auto lamps = material({0.5f, 0.5f, 0.5f, 1});
    auto glossy = material({0.3f, 0.3f, 0.3f, 1});
    glossy->setFloat("_Glossiness", 0.5f);
    auto cutout = material({1, 1, 1, 0.2f});
    cutout->setFloat("_Cutoff", 0.5f);
    auto textured = material({1, 1, 1, 1});
    textured->setMainTexture(renderer_->textures().get("stripes"));

    struct Object {
        const char* name;
        Material* material;
        float x;
    };
    const Object objects[] = {
        {"lamps per pixel and per vertex", lamps.get(), -1.5f},
        {"glossy", glossy.get(), -0.5f},
        {"cut-out", cutout.get(), 0.5f},
        {"textured", textured.get(), 1.5f},
    };
    camera_.cameraToWorld = glm::mat4(1.0f);
    auto draw = [&](std::initializer_list<size_t> which) {
        scene_->items.clear();
        for (size_t i : which)
            scene_->add(PrimitiveType::Box, "White", {objects[i].x, 0, 4}, {}, glm::vec3(0.8f));
        size_t k = 0;
        for (size_t i : which)
            scene_->items[k++].material = objects[i].material;
        return frame();
    };
    // Where the middle of a box's front face (z = 3.6) lands on the screen.
    auto centreOf = [&](const PixelImage& image, float x) {
        const glm::mat4 viewProj =
            camera_.projection(renderer_->targetAspect(camera_)) * camera_.worldToCamera();
        const glm::vec4 clip = viewProj * glm::vec4(x, 0, 3.6f, 1);
        const int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * image.width);
        const uint8_t* p = &image.rgba[static_cast<size_t>((image.height / 2) * image.width + px) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const PixelImage all = draw({0, 1, 2, 3});
    for (size_t i = 0; i < std::size(objects); ++i) {
        SCOPED_TRACE(objects[i].name);
        const glm::ivec3 alone = centreOf(draw({i}), objects[i].x);
        const glm::ivec3 together = centreOf(all, objects[i].x);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(together[c], alone[c], 2) << "channel " << c;
    }
    const glm::ivec3 lit = centreOf(all, -1.5f);
    EXPECT_GT(lit.b, lit.r + 60) << "the brighter lamp, per pixel";
    EXPECT_GT(lit.g, lit.r + 20) << "the other lamp, per vertex";
    EXPECT_GT(centreOf(all, -0.5f).r, 0.3f * 255 + 60) << "the highlight adds to the albedo";
    EXPECT_EQ(centreOf(all, 0.5f), glm::ivec3(0, 0, 255)) << "the background shows through";
    const glm::ivec3 stripes = centreOf(all, 1.5f);
    EXPECT_LT(stripes.b, 150) << "yellow or black from the texture, not white";
}

TEST_F(RendererTest, SunCastsShadowsFromQualityOne) {
    overheadSunOnAWhiteFloor();
    scene_->add(PrimitiveType::Box, "White", {0, 3, 8}, {}, {2, 0.2f, 2}); // roof over the spot
    // The centre of the view is the floor right under the roof.
    camera_.cameraToWorld = composeTrs({0, 1.5f, 2}, {14.04f, 0, 0}, glm::vec3(1));
    // Red at the centre (under the roof) and near the bottom edge (open floor nearer the
    // camera). The first shadowed frame of a quality level counts: it makes the shadow map.
    auto floorAt = [&](int quality) {
        renderer_->setQualityLevel(quality);
        PixelImage image = frame();
        return std::pair<int, int>(image.channel(image.width / 2, image.height / 2, 0),
                                   image.channel(image.width / 2, image.height - 5, 0));
    };
    auto [under, open] = floorAt(0);
    EXPECT_GT(under, 200) << "no shadows at quality 0";
    EXPECT_GT(open, 200);
    for (int q : {1, 2}) {
        std::tie(under, open) = floorAt(q);
        EXPECT_LT(under, 80) << "quality " << q;
        EXPECT_GT(open, 200) << "quality " << q << ": only what the roof covers is in shadow";
    }
}

// The shadow map is kept while neither the light's view nor a caster changes. After each
// change the next frame must redraw it and show what a map drawn from scratch shows.
TEST_F(RendererTest, AKeptShadowMapIsDrawnAgainWhenTheLightOrACasterChanges) {
    renderer_->setQualityLevel(1);
    LightSetup lights = overheadSunOnAWhiteFloor();
    Mesh roofMesh(makePrimitive(PrimitiveType::Box));
    scene_->add(PrimitiveType::Box, "White", {0, 3, 8}, {}, {2, 0.2f, 2});
    scene_->items[1].mesh = &roofMesh;
    const DrawItem roof = scene_->items[1];
    camera_.cameraToWorld = composeTrs({0, 1.5f, 2}, {14.04f, 0, 0}, glm::vec3(1));
    auto drawn = [&] {
        renderer_->resetStats();
        PixelImage image = frame();
        return std::pair(image, renderer_->stats());
    };
    auto fromScratch = [&] {
        renderer_->setShadowMapReuse(false);
        PixelImage image = frame();
        renderer_->setShadowMapReuse(true);
        return image;
    };
    auto underRoof = [](const PixelImage& image) {
        return image.channel(image.width / 2, image.height / 2, 0);
    };
    const auto [first, firstStats] = drawn();
    EXPECT_GT(firstStats.shadowDrawCalls, 0);
    const auto [still, stillStats] = drawn();
    EXPECT_EQ(stillStats.shadowDrawCalls, 0) << "nothing changed";
    EXPECT_EQ(stillStats.shadowMapsReused, 1);
    EXPECT_EQ(still.rgba, first.rgba);
    ASSERT_LT(underRoof(still), 80) << "the roof's shadow";
    // A resting truck trembles by micrometres: that keeps the map, creeping on redraws it.
    for (float creep : {0.00004f, 0.00008f, 0.00012f}) {
        scene_->items[1].model = composeTrs({creep, 3, 8}, {}, {2, 0.2f, 2});
        EXPECT_EQ(drawn().second.shadowMapsReused, creep < ShadowCasters::kStill ? 1 : 0)
            << creep;
    }
    EXPECT_EQ(drawn().second.shadowMapsReused, 1) << "held where it was last drawn";
    scene_->items[1] = roof;

    RenderCamera other = camera_;
    other.cameraToWorld = composeTrs({6, 1.5f, 2}, {14.04f, -20, 0}, glm::vec3(1));
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool shadowUnderRoof; // after the change
    };
    const Change changes[] = {
        {"the roof moves aside", [&] { scene_->items[1].model = composeTrs({5, 3, 8}, {}, {2, 0.2f, 2}); }, false},
        {"it moves back", [&] { scene_->items[1] = roof; }, true},
        {"it is hidden", [&] { scene_->items.pop_back(); }, false},
        {"it is shown again", [&] { scene_->items.push_back(roof); }, true},
        {"it stops casting", [&] { scene_->items[1].castShadows = false; }, false},
        {"it casts again", [&] { scene_->items[1].castShadows = true; }, true},
        {"its mesh gets new triangles",
         [&] {
             MeshData aside = makePrimitive(PrimitiveType::Box);
             for (glm::vec3& p : aside.positions)
                 p.x += 2.0f;
             roofMesh.setData(aside);
         },
         false},
        {"its mesh is whole again", [&] { roofMesh.setData(makePrimitive(PrimitiveType::Box)); }, true},
        {"the sun slants",
         [&] {
             lights.sun.direction = glm::normalize(glm::vec3(1, -1, 0));
             renderer_->setLights(lights);
         },
         false},
        {"the sun is overhead again",
         [&] {
             lights.sun.direction = {0, -1, 0};
             renderer_->setLights(lights);
         },
         true},
        {"another camera drew in between", [&] { renderer_->render(other, scene_->items); }, true},
        {"the quality changes", [&] { renderer_->setQualityLevel(2); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        const auto [image, stats] = drawn();
        EXPECT_GT(stats.shadowDrawCalls, 0) << "drawn again";
        EXPECT_EQ(stats.shadowMapsReused, 0);
        if (c.shadowUnderRoof)
            EXPECT_LT(underRoof(image), 80);
        else
            EXPECT_GT(underRoof(image), 150);
        const PixelImage reference = fromScratch();
        EXPECT_EQ(image.rgba, reference.rgba) << "the picture of a map drawn from scratch";
    }
}

TEST_F(RendererTest, ScreenshotWritesPngAndReportsBadPaths) {
    scene_->add(PrimitiveType::Box, "White", {0, 0, 4});
    PixelImage image = frame();
    std::string path = ::testing::TempDir() + "render_shot.png";
    std::string error;
    ASSERT_TRUE(writePng(path, image, &error)) << error;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", image, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    std::remove(path.c_str());
}

} // namespace
} // namespace hb::test
