#pragma once
#include <memory>
#include <vector>

#include "platform/physics/collider.hpp"

namespace hb {

// Triangles for static ground, given in the scene: vertex positions and three vertex
// indices per triangle. On a moving body it collides with nothing (a body needs
// convex shapes); a broken index list leaves it without a shape.
class MeshCollider : public Collider {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    ShapeDesc shape(const glm::vec3& scale) const override;
    glm::vec4 shapeKey() const override {
        return {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), 0, 0};
    }
    static void describe(Schema<MeshCollider>& s) {
        describeCommon(s);
        s.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
    }
};

} // namespace hb
