#include "driving/MirrorReflection.hpp"

#include "driving_fixture.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace hb::test {
namespace {

glm::vec3 apply(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

TEST(MirrorMatrix, ReflectsThroughThePlane) {
    glm::mat4 r(0.0f);
    // The floor mirror's plane at height 0, pushed up by the clip offset.
    MirrorReflection::CalculateReflectionMatrix(r, {0, 1, 0, -0.07f});
    EXPECT_NEAR(apply(r, {0, 2, 0}).y, -1.86f, 1e-5f);
    EXPECT_NEAR(apply(r, {3, 0.07f, -4}).x, 3.0f, 1e-6f); // a point on the plane stays
    EXPECT_NEAR(apply(r, {3, 0.07f, -4}).y, 0.07f, 1e-6f);
    // A wall mirror facing +X at x = 5, reflected twice: back where it was.
    glm::mat4 w(0.0f);
    const glm::vec3 n = glm::normalize(glm::vec3(1, 0, 1));
    MirrorReflection::CalculateReflectionMatrix(w, {n, -5.0f});
    const glm::vec3 p{1, 2, 3};
    const glm::vec3 back = apply(w, apply(w, p));
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(apply(w, p), n) - 5.0f, -(glm::dot(p, n) - 5.0f), 1e-5f);
}

class MirrorTest : public DrivingTest {
  protected:
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR; // the shipped mirror material
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/routes/scenes/mirror.json",
                                         "mirror", &error))
            << error;
        frames(2);
        mirror = at<MirrorReflection>("/Floor");
        main = at<Camera>("/Main");
        ASSERT_TRUE(mirror && main);
    }
    std::vector<std::string> reflectionNames() {
        std::vector<std::string> out;
        for (GameObject* g : engine.scene()->objectsInOrder())
            if (g->name().rfind("Mirror Refl Camera id", 0) == 0)
                out.push_back(g->name());
        return out;
    }
    MirrorReflection* mirror = nullptr;
    Camera* main = nullptr;
};

TEST_F(MirrorTest, TheReflectionCameraLooksFromBelowTheFloorAndSkipsLayer4) {
    Camera* r = mirror->reflectionCameraFor(*main);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->enabled()); // draws only when the mirror asks
    glm::mat4 floor(0.0f);
    MirrorReflection::CalculateReflectionMatrix(floor, {0, 1, 0, -0.07f});
    const glm::mat4 want = main->worldToCameraMatrix() * floor;
    const glm::mat4 got = r->worldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[c][k], want[c][k], 1e-4f);
    EXPECT_EQ(r->cullingMask, ~(1 << 4));
    EXPECT_EQ(r->targetTexture(), mirror->reflectionTexture());
    EXPECT_EQ(mirror->reflectionTexture()->width(), 256);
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
    path("/Hidden")->transform().setPosition({0, 0.5f, 0}); // in view
    frames(2);
    auto* off = at<MirrorReflection>("/Hidden");
    EXPECT_EQ(off->reflectionCameraCount(), 0u);
    EXPECT_EQ(off->reflectionTexture(), nullptr);
}

} // namespace
} // namespace hb::test
