/*
 * Checks the planar mirrors: the reflection matrix, the cameras and textures a mirror makes for
 * its viewers, and how often its picture is drawn again. MirrorTest loads a floor mirror and draws
 * it offscreen, while its headless variant runs the same scene without GL to check what is still
 * made. MirrorScheduleTest uses a pair of mirrors and compares their picture counters before and
 * after a frame. Changes to a mirror, its material or its viewers take effect when a frame runs,
 * so the tests run frames between a change and its check. Tests that need pixels are skipped where
 * no offscreen GL can be started.
 */
#include "driving/MirrorReflection.hpp"

#include "driving_fixture.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace hb::test {
namespace {

glm::vec3 apply(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

TEST(MirrorMatrix, ReflectsThroughThePlane) {
    // Starts as all zeros, so the function has to fill in the whole matrix, not just the entries
    // that differ from identity.
    glm::mat4 r(0.0f);
    // The floor mirror's plane at height 0, pushed up by the clip offset.
    MirrorReflection::CalculateReflectionMatrix(r, {0, 1, 0, -0.07f});
    // A plane is a normal and an offset d with dot(n, p) + d = 0, so d = -0.07 puts it at y =
    // 0.07. A point at y = 2 then lands at 2 * 0.07 - 2 = -1.86.
    EXPECT_NEAR(apply(r, {0, 2, 0}).y, -1.86f, 1e-5f);
    EXPECT_NEAR(apply(r, {3, 0.07f, -4}).x, 3.0f, 1e-6f); // a point on the plane stays
    EXPECT_NEAR(apply(r, {3, 0.07f, -4}).y, 0.07f, 1e-6f);
    // A wall mirror facing +X at x = 5, reflected twice: back where it was.
    glm::mat4 w(0.0f);
    // The normal must have unit length, or the offset would not be a distance. This one is
    // diagonal in x and z, which also exercises the matrix entries that mix the two axes.
    const glm::vec3 n = glm::normalize(glm::vec3(1, 0, 1));
    MirrorReflection::CalculateReflectionMatrix(w, {n, -5.0f});
    const glm::vec3 p{1, 2, 3};
    const glm::vec3 back = apply(w, apply(w, p));
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-5f);
    // The signed distance to the plane changes sign: for p it is 4 / sqrt(2) - 5, about -2.17, and
    // for its image about +2.17. Reflecting twice alone would not show this, as the identity
    // passes that check too.
    EXPECT_NEAR(glm::dot(apply(w, p), n) - 5.0f, -(glm::dot(p, n) - 5.0f), 1e-5f);
}

// The floor mirror scene, drawn offscreen: where the reflection camera looks matters only
// where there are pixels.
class MirrorTest : public DrivingTest {
  protected:
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR; // the shipped mirror material
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/routes/scenes/mirror.json",
                                         "mirror", &error))
            << error;
        if (withPixels()) {
            auto& rs = engine.service<RenderSystem>();
            // Skipping here leaves SetUp before the pointers are looked up; the test body does not
            // run then, so it never sees them null.
            if (!rs.startOffscreen(320, 240, &error))
                GTEST_SKIP() << "no offscreen GL: " << error;
            rs.setDrawEveryFrame(true);
        }
        // The mirror makes its cameras and texture while frames run, so the tests start with those
        // for /Main already there.
        frames(2);
        mirror = at<MirrorReflection>("/Floor");
        main = at<Camera>("/Main");
        ASSERT_TRUE(mirror && main);
    }
    std::vector<std::string> reflectionNames() {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        for (GameObject* g : engine.scene()->objectsInOrder())
            if (g->name().rfind("Mirror Refl Camera id", 0) == 0)
                out.push_back(g->name());
        return out;
    }
    // SetUp asks this to decide whether to start offscreen drawing; a derived fixture turns it off
    // and keeps the rest of the set-up.
    virtual bool withPixels() const { return true; }
    MirrorReflection* mirror = nullptr;
    Camera* main = nullptr;
};

// The same scene without GL: nothing reads where a reflection camera looks, but what game
// code can see is there as with pixels.
class HeadlessMirrorTest : public MirrorTest {
  protected:
    bool withPixels() const override { return false; }
};

TEST_F(HeadlessMirrorTest, TheCamerasAndTheTextureAreMadeButNothingIsPlacedOrDrawn) {
    Camera* r = mirror->reflectionCameraFor(*main);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->enabled());
    // Bit 4 is cleared and the other bits stay set, so the camera skips layer 4 alone.
    EXPECT_EQ(r->cullingMask, ~(1 << 4));
    EXPECT_EQ(r->targetTexture(), mirror->reflectionTexture());
    auto* material = at<MeshRenderer>("/Floor")->sharedMaterials().front().get();
    EXPECT_EQ(material->getTexture("_ReflectionTex"), mirror->reflectionTexture());
    EXPECT_EQ(mirror->picturesDrawn(), 0u);
    EXPECT_FALSE(MirrorReflection::insideRendering());
    // Not aimed: it still has the pose it was made with, not a view reflected in the floor.
    glm::mat4 floor(0.0f);
    MirrorReflection::CalculateReflectionMatrix(floor, {0, 1, 0, -0.07f});
    EXPECT_NE(r->worldToCameraMatrix(), main->worldToCameraMatrix() * floor);
    // A second viewer gets its own camera headless too, and a gone one is dropped.
    at<Camera>("/Second")->setEnabled(true);
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 2u);
    // The mirror drops the camera of a destroyed viewer during a later frame, not at the moment of
    // destruction.
    path("/Second")->destroy();
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 1u);
}

TEST_F(HeadlessMirrorTest, MaterialsGetTheTextureBackWhenReplacedOrSwapped) {
    auto* renderer = at<MeshRenderer>("/Floor");
    std::shared_ptr<Material> material = renderer->sharedMaterials().front();
    material->setTexture("_ReflectionTex", nullptr); // someone else's picture
    frames(1);
    EXPECT_EQ(material->getTexture("_ReflectionTex"), mirror->reflectionTexture());

    auto other = std::make_shared<Material>(*material);
    // The copy brought the mirror's texture along; clearing it makes sure the check below passes
    // only if the mirror sets it again.
    other->setTexture("_ReflectionTex", nullptr);
    renderer->setSharedMaterial(other);
    frames(1);
    EXPECT_EQ(other->getTexture("_ReflectionTex"), mirror->reflectionTexture());

    mirror->m_TextureSize = 128; // a new texture reaches the material too
    frames(1);
    EXPECT_EQ(mirror->reflectionTexture()->width(), 128);
    EXPECT_EQ(other->getTexture("_ReflectionTex"), mirror->reflectionTexture());
}

TEST_F(MirrorTest, TheReflectionCameraLooksFromBelowTheFloorAndSkipsLayer4) {
    Camera* r = mirror->reflectionCameraFor(*main);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->enabled()); // draws only when the mirror asks
    glm::mat4 floor(0.0f);
    MirrorReflection::CalculateReflectionMatrix(floor, {0, 1, 0, -0.07f});
    // The matrix on the right applies first: a world point is reflected in the floor and then seen
    // from the main camera. That equals looking from the main camera's mirror image below the
    // plane.
    const glm::mat4 want = main->worldToCameraMatrix() * floor;
    const glm::mat4 got = r->worldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[c][k], want[c][k], 1e-4f);
    EXPECT_EQ(r->cullingMask, ~(1 << 4));
    EXPECT_EQ(r->targetTexture(), mirror->reflectionTexture());
    EXPECT_EQ(mirror->reflectionTexture()->width(), 256);
    EXPECT_GT(mirror->picturesDrawn(), 0u);
    // The flag is up only while a reflection is being drawn, so it must be down again between
    // frames.
    EXPECT_FALSE(MirrorReflection::insideRendering());
    auto* material = at<MeshRenderer>("/Floor")->sharedMaterials().front().get();
    EXPECT_EQ(material->getTexture("_ReflectionTex"), mirror->reflectionTexture());
}

TEST_F(MirrorTest, EachViewingCameraGetsItsOwnReflectionCameraAndAGoneOneIsDropped) {
    EXPECT_EQ(mirror->reflectionCameraCount(), 1u);
    at<Camera>("/Second")->setEnabled(true);
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 2u);
    const auto names = reflectionNames();
    ASSERT_EQ(names.size(), 2u);
    // The mirror's own handle index is part of the name, followed by a part that differs per
    // viewer, so the two names share a prefix but are not equal.
    const std::string id = std::to_string(mirror->handle().index);
    for (const std::string& n : names)
        EXPECT_EQ(n.rfind("Mirror Refl Camera id" + id + " for ", 0), 0u) << n;
    EXPECT_NE(names[0], names[1]);

    path("/Second")->destroy();
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 1u);
    EXPECT_EQ(reflectionNames().size(), 1u);
}

TEST_F(MirrorTest, ANewTextureSizeReplacesTheTextureAndKeepsTheCameras) {
    Camera* before = mirror->reflectionCameraFor(*main);
    auto old = mirror->reflectionTexture();
    mirror->m_TextureSize = 512;
    frames(1);
    EXPECT_NE(mirror->reflectionTexture(), old);
    EXPECT_EQ(mirror->reflectionTexture()->width(), 512);
    // Only the texture depends on the size; the same camera object goes on serving this viewer.
    EXPECT_EQ(mirror->reflectionCameraFor(*main), before);
}

TEST_F(MirrorTest, DisablingReleasesEverythingAndEnablingMakesItAgain) {
    mirror->setEnabled(false);
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 0u);
    EXPECT_EQ(mirror->reflectionTexture(), nullptr);
    EXPECT_TRUE(reflectionNames().empty());
    mirror->setEnabled(true);
    frames(1);
    EXPECT_EQ(mirror->reflectionCameraCount(), 1u);
    EXPECT_NE(mirror->reflectionTexture(), nullptr);
}

TEST_F(MirrorTest, AMirrorWhoseRendererIsOffMakesNothing) {
    // Moved into view so that the disabled renderer is the one reason left for making nothing.
    path("/Hidden")->transform().setPosition({0, 0.5f, 0}); // in view
    frames(2);
    auto* off = at<MirrorReflection>("/Hidden");
    EXPECT_EQ(off->reflectionCameraCount(), 0u);
    EXPECT_EQ(off->reflectionTexture(), nullptr);
}

// Two mirrors drawn offscreen: when their pictures are drawn again.
class MirrorScheduleTest : public DrivingTest {
  protected:
    // Unlike MirrorTest, no frame is run here: the tests must still be able to observe each
    // mirror's first picture.
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(
            std::string(HB_FIXTURE_DIR) + "/routes/scenes/mirror_pair.json", "pair", &error))
            << error;
        auto& rs = engine.service<RenderSystem>();
        if (!rs.startOffscreen(320, 240, &error))
            GTEST_SKIP() << "no offscreen GL: " << error;
        rs.setDrawEveryFrame(true);
        left = at<MirrorReflection>("/Left");
        right = at<MirrorReflection>("/Right");
        main = at<Camera>("/Main");
        ASSERT_TRUE(left && right && main);
    }
    // Pictures each mirror drew in each of `n` frames.
    std::vector<std::pair<int, int>> drawnPerFrame(int n) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i) {
            // The counters only grow, so a frame's pictures are the difference from these values
            // taken just before it.
            const uint64_t l = left->picturesDrawn(), r = right->picturesDrawn();
            frames(1);
            out.emplace_back(int(left->picturesDrawn() - l), int(right->picturesDrawn() - r));
        }
        return out;
    }
    MirrorReflection* left = nullptr;
    MirrorReflection* right = nullptr;
    Camera* main = nullptr;
};

TEST_F(MirrorScheduleTest, MirrorsInViewTakeTurnsAfterTheFirstPicture) {
    // Taking turns applies to mirrors that look large enough on screen; smaller ones follow the
    // slower schedule, so the size is checked first.
    ASSERT_GT(MirrorReflection::screenRadiusPixels(*main, at<MeshRenderer>("/Left")->worldBounds()),
              MirrorReflection::kSmallRadiusPixels);
    const auto first = drawnPerFrame(1);
    EXPECT_EQ(first[0], std::make_pair(1, 1)); // both show something at once
    int leftTotal = 0;
    for (const auto& [l, r] : drawnPerFrame(8)) {
        EXPECT_EQ(l + r, 1); // one reflection pass a frame
        leftTotal += l;
    }
    EXPECT_EQ(leftTotal, 4);
    // The main camera and the one reflection camera whose turn it was.
    EXPECT_EQ(engine.service<RenderSystem>().lastFrameStats().cameras, 2);
}

TEST_F(MirrorScheduleTest, ANewViewerGetsItsPictureAtOnce) {
    frames(3);
    const uint64_t before = left->picturesDrawn() + right->picturesDrawn();
    // Rendered directly, outside a frame. Both mirrors draw for the new viewer without waiting for
    // their turn, hence two more pictures.
    at<Camera>("/Second")->render();
    EXPECT_EQ(left->picturesDrawn() + right->picturesDrawn(), before + 2);
    // Back to the main camera: its picture was replaced, so it is drawn again at once too.
    const auto next = drawnPerFrame(1);
    EXPECT_EQ(next[0], std::make_pair(1, 1));
}

TEST_F(MirrorScheduleTest, SmallMirrorsAreDrawnAgainOnlyEveryFewFrames) {
    main->transform().setPosition({0, 1, -80});
    ASSERT_LT(MirrorReflection::screenRadiusPixels(*main, at<MeshRenderer>("/Left")->worldBounds()),
              MirrorReflection::kSmallRadiusPixels);
    // This frame holds the first pictures, which do not wait for the schedule, so it is left out
    // of the count.
    drawnPerFrame(1);
    int total = 0;
    // Four refresh periods give each mirror four pictures, eight in total, whatever the length of
    // a period is.
    for (const auto& [l, r] : drawnPerFrame(4 * MirrorReflection::kSmallRefreshEvery))
        total += l + r;
    EXPECT_EQ(total, 8); // each mirror every kSmallRefreshEvery frames
    // Near again: back to every other frame.
    main->transform().setPosition({0, 1, -6});
    total = 0;
    for (const auto& [l, r] : drawnPerFrame(8))
        total += l + r;
    EXPECT_EQ(total, 8);
}

TEST_F(MirrorTest, ScreenRadiusInPixelsFollowsDistanceAndLens) {
    auto* cam = engine.scene()->createObject("Eye")->addComponent<Camera>();
    cam->fieldOfView = 90.0f; // half the height is the distance
    const float h = static_cast<float>(engine.service<RenderSystem>().screenHeight());
    // With this lens half the screen height covers 10 units at distance 10, so radius 1 takes h /
    // 2 / 10 = h / 20 pixels: 12 for a height of 240. Twice the distance halves it.
    EXPECT_NEAR(MirrorReflection::screenRadiusPixels(*cam, {0, 0, 10, 1}), h / 20.0f, 1e-3f);
    EXPECT_NEAR(MirrorReflection::screenRadiusPixels(*cam, {0, 0, 20, 1}), h / 40.0f, 1e-3f);
    // The centre is 0.5 away and the radius is 1, so the eye is within the sphere; a huge result
    // makes such a mirror count as large.
    EXPECT_GT(MirrorReflection::screenRadiusPixels(*cam, {0, 0, 0.5f, 1}), 1e6f); // inside it
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    // Without perspective the distance of 50 plays no part: half the height covers 5 units, so
    // radius 1 takes h / 2 / 5 = h / 10 pixels.
    EXPECT_NEAR(MirrorReflection::screenRadiusPixels(*cam, {0, 0, 50, 1}), h / 10.0f, 1e-3f);
}

} // namespace
} // namespace hb::test
