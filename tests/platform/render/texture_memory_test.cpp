// Textures that give their CPU copy up once GL has the pixels, and what that must not cost:
// a context made later (the window's after the loading context, a test's after another's)
// still gets every pixel back.
#include "platform/render/egl_context.hpp"
#include "platform/render/font.hpp"
#include "platform/render/procedural_textures.hpp"
#include "platform/render/texture_library.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hb {
namespace {

class ContextLossTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = std::make_unique<EglContext>();
        std::string error;
        if (!context_->create(&error))
            GTEST_SKIP() << "no offscreen GL: " << error;
    }

    // The old context goes, and with it every GL object made on it.
    void replaceContext() {
        context_.reset();
        context_ = std::make_unique<EglContext>();
        std::string error;
        ASSERT_TRUE(context_->create(&error)) << error;
    }

    static std::vector<uint8_t> readBack(Texture& texture, bool singleChannel) {
        const GLuint id = texture.gpuId();
        std::vector<uint8_t> pixels;
        if (!id)
            return pixels;
        pixels.resize(static_cast<size_t>(texture.width()) * texture.height() *
                      (singleChannel ? 1 : 4));
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return pixels;
    }

    std::unique_ptr<EglContext> context_;
};

TEST_F(ContextLossTest, GeneratedTexturesAreHeldByGlAloneAndMadeAgainForANewContext) {
    TextureLibrary library;
    for (const std::string& name : proceduralTextureNames()) {
        SCOPED_TRACE(name);
        auto texture = library.get(name);
        ASSERT_TRUE(texture);
        const auto expected = generateTexture(name)->rgba;
        EXPECT_EQ(readBack(*texture, false), expected);
        EXPECT_EQ(texture->heldPixelBytes(), 0u);
    }
    replaceContext();
    for (const std::string& name : proceduralTextureNames()) {
        SCOPED_TRACE(name);
        auto texture = library.get(name);
        EXPECT_EQ(readBack(*texture, false), generateTexture(name)->rgba);
        EXPECT_EQ(texture->heldPixelBytes(), 0u);
    }
}

TEST_F(ContextLossTest, TheTextAtlasIsBakedAgainToTheSamePixels) {
    Font font;
    std::string error;
    if (!font.load(Font::defaultPath(), &error))
        GTEST_SKIP() << error;
    Texture& atlas = *font.atlas();
    // Every glyph sits inside the (shorter than square) atlas.
    EXPECT_LT(atlas.height(), atlas.width());
    const MeshData text = font.buildText("Ağır yük: İstanbul 123", 1.0f, TextAnchor::UpperLeft);
    ASSERT_FALSE(text.uvs.empty());
    for (const glm::vec2& uv : text.uvs) {
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    const auto first = readBack(atlas, true);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(atlas.heldPixelBytes(), 0u);
    replaceContext();
    EXPECT_EQ(readBack(atlas, true), first);
}

TEST_F(ContextLossTest, PixelsThatCannotBeMadeAgainAreKeptAndASourceThatFailsDrawsNothing) {
    const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
    Texture kept;
    kept.setPixels(2, 1, red, Texture::Format::Rgba8, false, false);
    Texture remade;
    bool sourceWorks = true;
    int asked = 0;
    remade.setPixels(2, 1, red, Texture::Format::Rgba8, false, false, [&] {
        ++asked;
        return sourceWorks ? red : std::vector<uint8_t>{};
    });
    EXPECT_EQ(readBack(kept, false), red);
    EXPECT_EQ(kept.heldPixelBytes(), red.size());
    EXPECT_EQ(readBack(remade, false), red);
    EXPECT_EQ(remade.heldPixelBytes(), 0u);

    replaceContext();
    EXPECT_EQ(readBack(kept, false), red);
    sourceWorks = false; // a font file removed while the game ran
    EXPECT_EQ(remade.gpuId(), 0u);
    EXPECT_EQ(remade.gpuId(), 0u);
    EXPECT_EQ(asked, 1); // not asked again every frame
}

} // namespace
} // namespace hb
