#include "platform/render/window.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace hb {
namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name))
            saved_ = v, had_ = true;
        unsetenv(name);
    }
    ~EnvGuard() {
        if (had_)
            setenv(name_, saved_.c_str(), 1);
    }

  private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// The app falls back to offscreen rendering when this fails, so the reason must be clear
// and the window must be left closed.
TEST(Window, WithoutADisplayOpeningFailsWithAReason) {
    EnvGuard x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
    Window window;
    std::string error;
    EXPECT_FALSE(window.open(WindowConfig{}, &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.drawableWidth(), 0);
    window.swap(); // harmless when closed
    window.setFullscreen(true);
    EXPECT_FALSE(window.fullscreen());
}

} // namespace
} // namespace hb
