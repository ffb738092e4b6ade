/*
 * Checks text at two levels: the quads a font lays out for a string, and the pixels those quads
 * give once drawn. Each test gets a font freshly loaded at 32 by the fixture, after the GL setup
 * it builds on. Layout tests look only at index counts and bounds, while the last one sends the
 * mesh and the font's atlas through the renderer and reads the screen back.
 */
#include "demo_scene.hpp"
#include "gl_fixture.hpp"

#include "platform/render/font.hpp"
#include "platform/render/image_io.hpp"

namespace hb::test {
namespace {

class TextTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // check loading would carry on regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(font_.load(Font::defaultPath(), &error, 32.0f)) << error;
    }
    // Starts inside out so that the first point sets both corners; a mesh with no positions keeps
    // min at 1e9 and max at -1e9.
    static Bounds boundsOf(const MeshData& mesh) {
        Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (auto& p : mesh.positions)
            b.min = glm::min(b.min, p), b.max = glm::max(b.max, p);
        return b;
    }
    Font font_;
};

TEST_F(TextTest, LayoutCentresLinesAndSubstitutesUnknownCharacters) {
    MeshData one = font_.buildText("Haulbay", 1.0f, TextAnchor::MiddleCenter);
    EXPECT_EQ(one.indices.size(), 7u * 6u);
    Bounds b = boundsOf(one);
    EXPECT_NEAR(b.min.x, -b.max.x, 0.15f);
    EXPECT_GT(b.max.x - b.min.x, 2.0f);
    EXPECT_LT(b.max.y - b.min.y, 1.3f);
    // Two lines stack downward; Turkish letters exist; a stray byte becomes '?'.
    MeshData two = font_.buildText("ab\ncd", 1.0f, TextAnchor::UpperLeft);
    EXPECT_LT(boundsOf(two).min.y, -1.0f);
    // Each of these letters takes two bytes in UTF-8, so 24 indices shows that characters are
    // counted, not bytes.
    EXPECT_EQ(font_.buildText("ğşİı", 1.0f, TextAnchor::UpperLeft).indices.size(), 4u * 6u);
    EXPECT_EQ(font_.buildText("\xff", 1.0f, TextAnchor::UpperLeft).indices.size(),
              font_.buildText("?", 1.0f, TextAnchor::UpperLeft).indices.size());
    EXPECT_TRUE(font_.buildText("  ", 1.0f, TextAnchor::UpperLeft).indices.empty());
}

TEST_F(TextTest, BadFontFileIsRefusedWithReason) {
    Font bad;
    std::string error;
    EXPECT_FALSE(bad.load("/nonexistent.ttf", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_FALSE(bad.load(std::string(HB_ASSET_DIR) + "/materials.json", &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    // A font whose loads failed still accepts buildText and returns an empty mesh.
    EXPECT_TRUE(bad.buildText("x", 1.0f, TextAnchor::UpperLeft).positions.empty());
}

TEST_F(TextTest, TextIsReadableFacingTheCamera) {
    Mesh mesh(font_.buildText("III", 1.0f, TextAnchor::MiddleCenter));
    auto material = std::make_shared<Material>("text", ShaderKind::Text);
    material->setColor(glm::vec4(1, 1, 0, 1));
    material->setMainTexture(font_.atlas());
    // The item points at the local mesh and material, so both must outlive the render call.
    DrawItem item;
    item.mesh = &mesh;
    item.material = material.get();
    item.model = composeTrs({0, 0, 3}, {}, glm::vec3(1));
    RenderCamera cam;
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = glm::vec4(0, 0, 0, 1);
    renderer_->render(cam, std::span<const DrawItem>(&item, 1));
    PixelImage image = renderer_->readScreen();
    int yellow = 0;
    for (int x = 0; x < image.width; ++x) {
        int y = image.height / 2;
        if (image.channel(x, y, 0) > 200 && image.channel(x, y, 1) > 200 &&
            image.channel(x, y, 2) < 40)
            ++yellow;
    }
    EXPECT_GE(yellow, 6); // three upright bars cross the middle row
}

} // namespace
} // namespace hb::test
