// Work a launch moves off its critical path: mip levels made on the CPU, textures painted on
// worker threads, programs compiled when first drawn. Each must give what the direct way gave.
#include "platform/engine/engine.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/render/procedural_textures.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/texture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hb {
namespace {

// Each test has its own context. As a fixture member it outlives the textures and programs local
// to a test body, which are destroyed while it still exists.
class LaunchWorkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = std::make_unique<EglContext>();
        std::string error;
        if (!context_->create(&error))
            GTEST_SKIP() << "no offscreen GL: " << error;
    }

    struct Level {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    // Reads back every defined mip level of a texture, largest first, and leaves no 2D texture
    // bound.
    static std::vector<Level> levels(GLuint id, int channels) {
        std::vector<Level> out;
        glBindTexture(GL_TEXTURE_2D, id);
        // l.pixels has no room for row padding, which the default alignment of 4 would add to
        // narrow one-channel rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int level = 0;; ++level) {
            Level l;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
            // An undefined level reports width 0, and a query that fails leaves the initial 0, so
            // either ends the walk. The cap at 16 bounds the loop regardless.
            if (l.width == 0 || level > 16)
                break;
            l.pixels.resize(static_cast<size_t>(l.width) * l.height * channels);
            glGetTexImage(GL_TEXTURE_2D, level, channels == 4 ? GL_RGBA : GL_RED,
                          GL_UNSIGNED_BYTE, l.pixels.data());
            out.push_back(std::move(l));
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        return out;
    }
    // The same pixels with the driver's own mip chain, as textures were made before.
    static GLuint driverMipmapped(int width, int height, const std::vector<uint8_t>& rgba) {
        // The caller owns the returned name and has to delete it.
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        // Has to follow the upload, since the smaller levels are computed from level 0 as it
        // stands at this call.
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return id;
    }

    std::unique_ptr<EglContext> context_;
};

TEST_F(LaunchWorkTest, MipChainIsCompleteAndEachLevelTheMeanOfTheOneAbove) {
    struct Case {
        const char* name;
        int width, height;
        Texture::Format format;
    };
    // The sizes reach different edges: 5x3 goes to 2x1 and 1x1, dropping odd columns and rows,
    // while 16x2 runs out of height first and goes on as 8x1, 4x1, 2x1, 1x1.
    const Case cases[] = {
        {"square rgba", 8, 8, Texture::Format::Rgba8},
        {"odd sizes rgba", 5, 3, Texture::Format::Rgba8},
        {"wide one channel", 16, 2, Texture::Format::R8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int channels = c.format == Texture::Format::Rgba8 ? 4 : 1;
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * channels);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>((i * 37 + i / 3 * 11) % 256);
        Texture texture;
        texture.setPixels(c.width, c.height, pixels, c.format, true, true);
        const auto chain = levels(texture.gpuId(), channels);
        // Sampling an incomplete chain gives black: every level down to 1x1 must be there.
        const int expected = 1 + static_cast<int>(std::log2(std::max(c.width, c.height)));
        // The logarithm is cut to a whole number: 8 gives 4 levels, 5 gives 3 and 16 gives 5. An
        // assertion, because the code below indexes the chain.
        ASSERT_EQ(static_cast<int>(chain.size()), expected);
        EXPECT_EQ(chain[0].pixels, pixels);
        for (size_t l = 1; l < chain.size(); ++l) {
            const Level& up = chain[l - 1];
            const Level& here = chain[l];
            EXPECT_EQ(here.width, std::max(1, up.width / 2));
            EXPECT_EQ(here.height, std::max(1, up.height / 2));
            for (int y = 0; y < here.height; ++y)
                for (int x = 0; x < here.width; ++x)
                    for (int ch = 0; ch < channels; ++ch) {
                        auto at = [&](int px, int py) {
                            // Clamping matters once a side is down to 1: with a single row above,
                            // 2 * y + 1 falls back to row 0, which then counts twice.
                            px = std::min(px, up.width - 1);
                            py = std::min(py, up.height - 1);
                            return up.pixels[(static_cast<size_t>(py) * up.width + px) * channels + ch];
                        };
                        // Adding 2 before the division rounds to the nearest value, halves upward:
                        // a sum of 42 gives 44 / 4 = 11 for a mean of 10.5.
                        const int mean = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                          at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4;
                        ASSERT_EQ(here.pixels[(static_cast<size_t>(y) * here.width + x) * channels + ch], mean)
                            << "level " << l << " at " << x << "," << y;
                    }
        }
    }
}

// Compares two chains made from the same pixels: level 0 must match exactly, the smaller levels
// only within a tolerance.
TEST_F(LaunchWorkTest, GeneratedTexturesLookAsWithTheDriversMipChain) {
    for (const char* name : {"asphalt", "bay_lines", "grass"}) {
        SCOPED_TRACE(name);
        auto image = generateTexture(name);
        ASSERT_TRUE(image);
        Texture ours;
        ours.setPixels(image->width, image->height, image->rgba, Texture::Format::Rgba8, true, true);
        const GLuint theirs = driverMipmapped(image->width, image->height, image->rgba);
        const auto a = levels(ours.gpuId(), 4);
        const auto b = levels(theirs, 4);
        // Both chains are already copied to memory, so the comparison no longer needs this
        // texture.
        glDeleteTextures(1, &theirs);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a[0].pixels, b[0].pixels);
        for (size_t l = 1; l < a.size(); ++l) {
            ASSERT_EQ(a[l].pixels.size(), b[l].pixels.size());
            int worst = 0;
            for (size_t i = 0; i < a[l].pixels.size(); ++i)
                worst = std::max(worst, std::abs(a[l].pixels[i] - b[l].pixels[i]));
            // The driver filters and rounds its own way, and each level is made from the one
            // above, so the difference grows level by level: a few steps of 255 on the
            // smallest levels, none that shows.
            EXPECT_LE(worst, 3) << "level " << l;
        }
    }
}

TEST(PrefetchedTexturesTest, GiveThePixelsPaintedDirectlyOnceThenPaintAgain) {
    // Painted before any prefetch starts, so these reference pixels come from the direct path.
    // They are stored in the order of proceduralTextureNames(), which the index i below relies on.
    std::vector<std::vector<uint8_t>> direct;
    for (const std::string& name : proceduralTextureNames())
        direct.push_back(generateTexture(name)->rgba);
    prefetchGeneratedTextures();
    prefetchGeneratedTextures(); // already under way: nothing more
    for (int round = 0; round < 2; ++round) { // the prefetched pixels, then painted again
        SCOPED_TRACE(round);
        const auto& names = proceduralTextureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            auto image = generateTexture(names[i]);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->rgba, direct[i]);
        }
    }
    // An unknown name yields an empty result, which callers can test for.
    EXPECT_FALSE(generateTexture("no-such-texture"));
}

TEST_F(LaunchWorkTest, ADeferredProgramIsBuiltOnFirstUseAndABrokenOneFailsOnce) {
    ShaderProgram good;
    // Only hands over the sources; ready() does the compiling, so id() stays 0 until then.
    good.defer("good", shaders::fullscreenVertex, shaders::copyFragment);
    EXPECT_EQ(good.id(), 0u) << "nothing compiled before it is needed";
    std::string error;
    ASSERT_TRUE(good.ready(&error)) << error;
    const GLuint id = good.id();
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(good.ready());
    EXPECT_EQ(good.id(), id) << "built once";
    // The move has to carry the built program along: the same id shows it was not compiled again.
    ShaderProgram moved = std::move(good);
    EXPECT_TRUE(moved.ready());
    EXPECT_EQ(moved.id(), id);

    // Must exist before the first failing ready(), or the message would not be in the log counted
    // below.
    Engine engine; // the failure goes to its debug log
    ShaderProgram broken;
    broken.defer("broken", shaders::fullscreenVertex, "void main() { this is not GLSL }");
    EXPECT_FALSE(broken.ready());
    // The second call must fail again without another attempt being logged, which the count of 1
    // below confirms.
    EXPECT_FALSE(broken.ready());
    EXPECT_EQ(broken.id(), 0u);
    int reported = 0;
    for (const std::string& line : engine.log().lines())
        reported += line.find("shader broken (fragment)") != std::string::npos;
    EXPECT_EQ(reported, 1) << "reported once, not every frame";
    error.clear();
    // A separate program is needed because the first one has already used up its single report.
    // Here the caller passes a string, and the message must name the program.
    ShaderProgram brokenToo;
    brokenToo.defer("broken too", shaders::fullscreenVertex, "nonsense");
    EXPECT_FALSE(brokenToo.ready(&error));
    EXPECT_NE(error.find("broken too"), std::string::npos) << error;
}

} // namespace
} // namespace hb
