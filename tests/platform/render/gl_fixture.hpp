#pragma once

#include "platform/render/egl_context.hpp"
#include "platform/render/renderer.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace hb::test {

// One surfaceless GL context per test program (EGL displays are process-wide); each test gets
// a fresh renderer on it with an offscreen screen.
class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static std::unique_ptr<EglContext> context_;
    static std::string skipReason_;
    std::unique_ptr<Renderer> renderer_;
};

// A 4-character tag such as "#ff0000" for messages.
std::string hexColor(const uint8_t* rgba);

} // namespace hb::test
