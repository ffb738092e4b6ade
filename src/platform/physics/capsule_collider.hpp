/*
 * A capsule collider that turns its radius, height and axis into a scaled physics shape and a key
 * for noticing edits.
 */
#pragma once
#include <algorithm>

#include "platform/physics/collider.hpp"

namespace hb {

// Upright along `direction` (0 = X, 1 = Y, 2 = Z); `height` includes both caps.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDesc shape(const glm::vec3& scale) const override {
        // Keeps a bad direction from a scene from indexing outside the three scale components.
        int axis = std::clamp(direction, 0, 2);
        glm::vec3 s = glm::abs(scale);
        // A capsule's section stays round, so the larger cross scale wins: with direction 1 and
        // scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6.
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        return ShapeDesc::capsule(radius * across, height * s[axis], axis);
    }
    glm::vec4 shapeKey() const override {
        return {radius, height, static_cast<float>(direction), 0.0f};
    }
    static void describe(Schema<CapsuleCollider>& s) {
        describeCommon(s);
        s.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

} // namespace hb
