#pragma once

#include <string>

namespace hb {

// A GL 3.3 core context with no window, on Mesa's surfaceless EGL platform. Rendering goes to
// framebuffer objects only; this is what headless runs and screenshot tests draw with.
class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Creates the context and makes it current. On failure returns false and says why.
    bool create(std::string* error);
    void destroy();
    bool valid() const { return context_ != nullptr; }
    bool makeCurrent();

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace hb
