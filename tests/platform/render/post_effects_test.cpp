// The screen effects compile their programs only when an effect first runs; a frame drawn
// through them must look right from that first frame on.
#include "platform/render/egl_context.hpp"
#include "platform/render/frame_target.hpp"
#include "platform/render/post_effects.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace hb {
namespace {

TEST(PostEffectsTest, ProgramsAreCompiledByTheFirstFrameThatNeedsThem) {
    EglContext context;
    std::string error;
    if (!context.create(&error))
        GTEST_SKIP() << "no offscreen GL: " << error;
    PostEffects post;
    ASSERT_TRUE(post.init(&error)) << error;
    // Init must leave the count at 0, or the steps checked below would not show which frame
    // compiled what.
    EXPECT_EQ(post.programsBuilt(), 0);

    FrameTarget scene, screen;
    scene.ensure(64, 32, true);
    screen.ensure(64, 32, false);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer());
    // As bytes this is 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, the values expected of
    // the plain composite below.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    auto centre = [&] {
        uint8_t p[4] = {};
        // glReadPixels reads from the bound framebuffer, so the output target is bound again
        // before each sample; (32, 16) is the middle of the 64 by 32 image.
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer());
        glReadPixels(32, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const glm::ivec4 viewport(0, 0, 64, 32);

    CameraEffects effects;
    post.apply(scene, effects, false, {}, screen.framebuffer(), viewport);
    EXPECT_EQ(post.programsBuilt(), 1); // the composite alone
    const auto plain = centre();
    EXPECT_NEAR(plain[0], 51, 2);
    EXPECT_NEAR(plain[1], 102, 2);
    EXPECT_NEAR(plain[2], 153, 2);

    effects.bloom.enabled = true;
    effects.bloom.threshold = 0.0f; // everything glows
    post.apply(scene, effects, false, {}, screen.framebuffer(), viewport);
    // The count is cumulative: the composite from the previous frame plus two programs for bloom.
    EXPECT_EQ(post.programsBuilt(), 3);
    EXPECT_GT(centre()[2], plain[2]);

    effects.shafts.enabled = true;
    post.apply(scene, effects, false, {}, screen.framebuffer(), viewport);
    EXPECT_EQ(post.programsBuilt(), 3) << "no sun on screen: no shafts to draw";
    post.apply(scene, effects, true, {0.5f, 0.5f}, screen.framebuffer(), viewport);
    // Bloom is still enabled and its programs are already built, so the step from 3 to 5 belongs
    // to the shafts alone.
    EXPECT_EQ(post.programsBuilt(), 5);
}

} // namespace
} // namespace hb
