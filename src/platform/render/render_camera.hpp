#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace hb {

class RenderTexture;
class Material;

enum class ClearFlags {
    Skybox,     // the sky material (colour when there is none)
    SolidColor, // backgroundColor
    Depth,      // keep colour, clear depth only
    Nothing,
};

// Everything the renderer needs to know about one camera. The Camera component fills one in
// per render; tests and tools use it directly.
struct RenderCamera {
    // Camera pose (rotation and translation only). The camera looks along its +Z.
    glm::mat4 cameraToWorld{1.0f};

    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view height, metres
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 0.0f; // 0: the target's width / height
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;           // bit n draws layer n
    std::shared_ptr<RenderTexture> targetTexture; // null: the screen
    const Material* sky = nullptr;                // null: the scene's sky
    glm::vec4 viewportRect{0, 0, 1, 1};           // x, y, w, h as fractions of the target

    // Set by code (mirrors, custom views); when absent they follow the pose and lens settings.
    std::optional<glm::mat4> customWorldToCamera;
    std::optional<glm::mat4> customProjection;

    // GL-style camera space (looking down -Z): diag(1, 1, -1, 1) * inverse(cameraToWorld).
    glm::mat4 worldToCamera() const;
    glm::mat4 projection(float targetAspect) const;
    // The lens projection for the given aspect, ignoring customProjection.
    glm::mat4 lensProjection(float targetAspect) const;
    float effectiveAspect(float targetAspect) const;
    glm::vec3 position() const;

    // This camera's projection with its near plane replaced by `clipPlane` (a, b, c, d in
    // camera space: points with a x + b y + c z + d >= 0 are kept). Everything on the other
    // side is clipped, the far plane tilts to match.
    glm::mat4 calculateObliqueMatrix(const glm::vec4& clipPlane, float targetAspect) const;
};

// Oblique near plane on any perspective or orthographic GL projection matrix.
glm::mat4 obliqueProjection(const glm::mat4& projection, const glm::vec4& clipPlane);

} // namespace hb
