/*
 * Gives each GL test a new renderer on a context shared by all suites, or skips the test with the
 * stored reason when no context could be made.
 */
#include "gl_fixture.hpp"

#include <fmt/format.h>

namespace hb::test {

std::unique_ptr<EglContext> GlTest::context_;
std::string GlTest::skipReason_;

void GlTest::SetUpTestSuite() {
    // Runs for every derived suite; a context or an earlier failure is kept, so creation is tried
    // once.
    if (context_ || !skipReason_.empty())
        return;
    auto context = std::make_unique<EglContext>();
    std::string error;
    if (!context->create(&error)) {
        skipReason_ = "no offscreen GL: " + error;
        return;
    }
    context_ = std::move(context);
}

void GlTest::TearDownTestSuite() {}

void GlTest::SetUp() {
    if (!context_)
        GTEST_SKIP() << skipReason_;
    context_->makeCurrent();
    renderer_ = std::make_unique<Renderer>();
    std::string error;
    ASSERT_TRUE(renderer_->init(std::string(HB_ASSET_DIR) + "/materials.json", &error)) << error;
    renderer_->useOffscreenScreen(160, 120);
}

void GlTest::TearDown() {
    // The renderer goes while the context still exists.
    renderer_.reset();
}

std::string hexColor(const uint8_t* p) {
    return fmt::format("#{:02x}{:02x}{:02x}", p[0], p[1], p[2]);
}

} // namespace hb::test
