/*
 * Gives an object a sphere that follows the largest axis of its scale, since it must stay round:
 * radius 0.5 at scale (1, -3, 2) becomes 1.5.
 */
#pragma once
#include <algorithm>

#include "platform/physics/collider.hpp"

namespace hb {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ShapeDesc shape(const glm::vec3& scale) const override {
        glm::vec3 s = glm::abs(scale);
        return ShapeDesc::sphere(radius * std::max({s.x, s.y, s.z}));
    }
    glm::vec4 shapeKey() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    static void describe(Schema<SphereCollider>& s) {
        describeCommon(s);
        s.field("radius", &SphereCollider::radius);
    }
};

} // namespace hb
