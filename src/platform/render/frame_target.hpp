#pragma once

#include <epoxy/gl.h>

namespace hb {

// An internal framebuffer: colour texture (or multisampled renderbuffer) and optional depth
// texture. Reallocates only when the size or sample count changes.
class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    void ensure(int width, int height, bool depth, int samples = 0);
    void release();
    GLuint framebuffer() const { return fbo_; }
    GLuint color() const { return color_; }
    GLuint depth() const { return depth_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint fbo_ = 0;
    GLuint color_ = 0; // texture, or renderbuffer when multisampled
    GLuint depth_ = 0; // texture, or renderbuffer when multisampled
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool hasDepth_ = false;
};

} // namespace hb
