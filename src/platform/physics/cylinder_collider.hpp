/*
 * Turns a radius, a height and an axis into a cylinder shape fitted to the object's scale, and
 * offers the same values as a shape key and as schema fields.
 */
#pragma once
#include <algorithm>

#include "platform/physics/collider.hpp"

namespace hb {

// A cylinder along `direction` (0 = X, 1 = Y, 2 = Z): bollards, drums, posts.
class CylinderCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 1.0f;
    int direction = 1;

    ShapeDesc shape(const glm::vec3& scale) const override {
        int axis = std::clamp(direction, 0, 2);
        glm::vec3 s = glm::abs(scale);
        // The cross-section stays round, so the larger sideways scale wins: axis 1 with scale (2,
        // 3, -1) doubles the radius and triples the height.
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        return ShapeDesc::cylinder(radius * across, height * s[axis], axis);
    }
    glm::vec4 shapeKey() const override {
        return {radius, height, static_cast<float>(direction), 0.0f};
    }
    static void describe(Schema<CylinderCollider>& s) {
        describeCommon(s);
        s.field("radius", &CylinderCollider::radius)
            .field("height", &CylinderCollider::height)
            .field("direction", &CylinderCollider::direction);
    }
};

} // namespace hb
