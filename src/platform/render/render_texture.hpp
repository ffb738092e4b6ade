#pragma once

#include "platform/render/texture.hpp"

namespace hb {

// An offscreen target: colour texture (sampleable by any material) plus a depth buffer.
// Cameras draw into it. The GL objects are made when first needed, so one can be created
// without a context (headless scenes).
class RenderTexture : public Texture {
  public:
    // depthBits is 16 or 24 (anything else means 24).
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    GLuint gpuId() override;
    GLuint framebuffer();
    bool complete();
    int depthBits() const { return depthBits_; }
    // Reallocates at a new size; the contents are lost.
    void resize(int width, int height);

  private:
    void allocate();
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    int depthBits_ = 24;
    bool complete_ = false;
    bool allocated_ = false;
};

} // namespace hb
