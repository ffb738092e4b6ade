#include "platform/render/render_camera.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hb {

glm::mat4 RenderCamera::worldToCamera() const {
    if (customWorldToCamera)
        return *customWorldToCamera;
    glm::mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return flip * glm::inverse(cameraToWorld);
}

float RenderCamera::effectiveAspect(float targetAspect) const {
    if (aspect > 0.0f)
        return aspect;
    return targetAspect > 0.0f ? targetAspect : 1.0f;
}

glm::mat4 RenderCamera::lensProjection(float targetAspect) const {
    float a = effectiveAspect(targetAspect);
    float n = nearClip > 1e-4f ? nearClip : 1e-4f;
    float f = farClip > n + 1e-3f ? farClip : n + 1e-3f;
    if (orthographic) {
        float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, n, f);
    }
    float fov = glm::clamp(fieldOfView, 1e-2f, 179.0f);
    return glm::perspective(glm::radians(fov), a, n, f);
}

glm::mat4 RenderCamera::projection(float targetAspect) const {
    return customProjection ? *customProjection : lensProjection(targetAspect);
}

glm::vec3 RenderCamera::position() const {
    if (customWorldToCamera)
        return glm::vec3(glm::inverse(*customWorldToCamera)[3]);
    return glm::vec3(cameraToWorld[3]);
}

glm::mat4 RenderCamera::calculateObliqueMatrix(const glm::vec4& clipPlane,
                                               float targetAspect) const {
    return obliqueProjection(projection(targetAspect), clipPlane);
}

glm::mat4 obliqueProjection(const glm::mat4& projection, const glm::vec4& clipPlane) {
    // Lengyel's method: find the far corner of the view volume opposite the plane, then scale
    // the plane so that it maps to z = -1 and becomes the third row of the matrix.
    glm::mat4 m = projection;
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    glm::vec4 q = glm::inverse(m) * glm::vec4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    float d = glm::dot(clipPlane, q);
    if (std::abs(d) < 1e-12f)
        return m;
    glm::vec4 c = clipPlane * (2.0f / d);
    // Third row = c - fourth row (glm is column-major: m[col][row]).
    m[0][2] = c.x - m[0][3];
    m[1][2] = c.y - m[1][3];
    m[2][2] = c.z - m[2][3];
    m[3][2] = c.w - m[3][3];
    return m;
}

} // namespace hb
