/*
 * Keeps a square depth texture and its framebuffer for the sun's view, and remembers which casters
 * were last drawn into it so that an unchanged scene can skip the pass. ensure() belongs before
 * fit(), since the snapping takes its texel size from the stored resolution. drew() marks the
 * contents as valid; reallocating or releasing the texture withdraws that mark.
 */
#include "platform/render/shadow_map.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <glm/gtc/matrix_transform.hpp>

namespace hb {

// The view and the draw list must be equal exactly, order included; only instance matrices get a
// tolerance. Equal sizes also keep the indexing below in range.
bool ShadowCasters::matches(const ShadowCasters& drawn) const {
    if (viewProjection != drawn.viewProjection || draws != drawn.draws ||
        models.size() != drawn.models.size())
        return false;
    for (size_t i = 0; i < models.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            const glm::vec4 d = glm::abs(models[i][c] - drawn.models[i][c]);
            // Distance is taken from the drawn matrices, so two moves of 0.00006 the same way pass
            // once, then fail at 0.00012.
            if (std::max(std::max(d.x, d.y), std::max(d.z, d.w)) > kStill)
                return false;
        }
    return true;
}

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (texture_)
        glDeleteTextures(1, &texture_);
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    texture_ = 0;
    fbo_ = 0;
    resolution_ = 0;
    holdsCasters_ = false;
}

void ShadowMap::drew(ShadowCasters casters) {
    drawn_ = std::move(casters);
    holdsCasters_ = true;
}

void ShadowMap::ensure(int resolution, bool bilinear) {
    if (resolution == resolution_ && bilinear == bilinear_ && texture_)
        return;
    resolution_ = resolution;
    bilinear_ = bilinear;
    // The new storage has undefined contents, so the recorded casters no longer describe it.
    holdsCasters_ = false;
    if (!texture_)
        glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!fbo_)
        glGenFramebuffers(1, &fbo_);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment to write or read.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void ShadowMap::fit(const glm::vec3& sunDirection, const glm::vec3& centre, float radius) {
    glm::vec3 dir = glm::normalize(sunDirection);
    // An up vector nearly parallel to the view direction would make lookAt degenerate.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Look from the origin first, snap the centre in light space, then place the eye.
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    // With radius 64 and resolution 2048 a texel is 0.0625, so a centre x of 10.1 snaps to
    // 10.0625.
    float texel = 2.0f * radius / static_cast<float>(resolution_ > 0 ? resolution_ : 1);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Tall casters outside the sphere (toward the sun) still throw shadows into it.
    const float reach = radius + 80.0f;
    // The light looks down -z, hence the negated c.z; near may be negative in an orthographic
    // projection.
    glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                -c.z - reach, -c.z + radius);
    viewProjection_ = proj * view;
}

glm::mat4 ShadowMap::textureMatrix() const {
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * viewProjection_;
}

} // namespace hb
