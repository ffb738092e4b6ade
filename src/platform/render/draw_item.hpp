#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace hb {

class Mesh;
class Material;

// One mesh to draw with one material. The pointers are borrowed for the duration of a render.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    uint32_t layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    // World-space bounding sphere (centre, radius) for culling; radius < 0: compute it.
    glm::vec4 sphere{0.0f, 0.0f, 0.0f, -1.0f};
    int userIndex = -1; // lets the caller map visible items back to its renderers
};

// A bounding sphere of the mesh bounds under the model matrix.
glm::vec4 worldSphere(const DrawItem& item);

} // namespace hb
