#pragma once

#include <array>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace hb {

// Clip planes of a view-projection matrix, pointing inward. The far plane is left out: oblique
// projections tilt it, and the far clip distance already bounds what a camera sees.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
    // Whether a sphere moved along `sweep` touches the volume anywhere on its way (a shadow
    // caster's shadow reaching what the camera sees). Conservative: may say yes near corners.
    bool intersectsSweptSphere(const glm::vec3& centre, float radius, const glm::vec3& sweep) const;

  private:
    std::array<glm::vec4, 5> planes_;
};

struct RenderCamera;
struct DrawItem;

// Indices of the items the camera sees: layer in its culling mask, inside its view volume,
// not beyond its far clip distance. `aspect` is the shape of where it draws.
std::vector<size_t> cullItems(const RenderCamera& camera, std::span<const DrawItem> items,
                              float aspect);

} // namespace hb
