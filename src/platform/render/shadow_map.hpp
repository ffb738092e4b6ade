#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace hb {

// Depth texture of the sun's view, sampled with hardware comparison: each tap a bilinear 2x2
// percentage-closer filter, or the nearest texel's answer alone.
class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void ensure(int resolution, bool bilinear);
    // Gives the texture and framebuffer back to GL; ensure() makes them again.
    void release();
    bool allocated() const { return texture_ != 0; }
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }

    // Fits an orthographic sun view around a sphere (centre, radius) of what the camera sees;
    // the centre is snapped to whole texels so that shadows do not shimmer as the camera moves.
    void fit(const glm::vec3& sunDirection, const glm::vec3& centre, float radius);
    const glm::mat4& viewProjection() const { return viewProjection_; }
    // viewProjection followed by the [-1, 1] -> [0, 1] remap the shader samples with.
    glm::mat4 textureMatrix() const;

  private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int resolution_ = 0;
    bool bilinear_ = false;
    glm::mat4 viewProjection_{1.0f};
};

} // namespace hb
