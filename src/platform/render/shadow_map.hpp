#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <vector>

namespace hb {

// What one shadow pass draws: the light's view and, per draw, the mesh (by address and
// revision) with the matrices of its instances. A map that holds the same needs no redrawing.
// A resting vehicle never sleeps and trembles by a few micrometres a frame, so instances
// count as unmoved within kStill of the matrices the map was drawn with (a shadow texel is
// several centimetres wide): a tremble does not redraw the map, and creep adds up to a redraw.
struct ShadowCasters {
    static constexpr float kStill = 1e-4f;
    struct Draw {
        const void* mesh = nullptr;
        uint64_t revision = 0;
        int count = 0;
        bool operator==(const Draw&) const = default;
    };
    glm::mat4 viewProjection{1.0f};
    std::vector<Draw> draws;
    std::vector<glm::mat4> models; // every instance, the draws' in turn
    // The same draws from the same view, every instance within kStill of where it was.
    bool matches(const ShadowCasters& drawn) const;
};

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
    // Whether the texels are those of `casters`: drawn with them since the texture was made.
    bool holds(const ShadowCasters& casters) const { return holdsCasters_ && casters.matches(drawn_); }
    void drew(ShadowCasters casters);
    // viewProjection followed by the [-1, 1] -> [0, 1] remap the shader samples with.
    glm::mat4 textureMatrix() const;

  private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int resolution_ = 0;
    bool bilinear_ = false;
    glm::mat4 viewProjection_{1.0f};
    ShadowCasters drawn_;
    bool holdsCasters_ = false;
};

} // namespace hb
