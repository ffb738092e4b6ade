#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace hb {

struct DirectionalLight {
    bool enabled = true;
    glm::vec3 direction{-0.35f, -0.8f, 0.45f}; // where the light travels (world space)
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.85f;
    bool shadows = true;
    float shadowStrength = 0.65f; // 1: shadowed areas get ambient only
};

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

// The lights of the scene for one frame, plus the ambient terms and the fog.
struct LightSetup {
    DirectionalLight sun;
    std::vector<PointLight> points;
    glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
    glm::vec3 ambientGround{0.40f, 0.38f, 0.34f};
    bool fog = true;
    glm::vec3 fogColor{0.80f, 0.87f, 0.94f};
    float fogStart = 120.0f;
    float fogEnd = 450.0f;
};

} // namespace hb
