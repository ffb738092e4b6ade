/*
 * A box-shaped collider: its size is scaled for the physics shape and left unscaled in the key
 * that reveals edits.
 */
#pragma once
#include "platform/physics/collider.hpp"

namespace hb {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};

    ShapeDesc shape(const glm::vec3& scale) const override {
        // A mirrored object has a negative scale, so size 2 at scale -3 must still give 6.
        return ShapeDesc::box(glm::abs(size * scale));
    }
    glm::vec4 shapeKey() const override { return {size, 0.0f}; }
    static void describe(Schema<BoxCollider>& s) {
        describeCommon(s);
        s.field("size", &BoxCollider::size);
    }
};

} // namespace hb
