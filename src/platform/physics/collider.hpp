#pragma once
#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/shape_desc.hpp"

namespace hb {

class Rigidbody;
class PhysicsSystem;

// A collision shape on a scene object. It belongs to the nearest Rigidbody on its object
// or above it and moves with that body; without one it is static and follows its own
// object when the game moves it. It takes part in physics while it is enabled on a shown
// object. Its layer is its object's layer.
class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // in the object's own space
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    ColliderId physicsId() const { return id_; }
    // Applies changed fields now; the physics step also notices changes by itself.
    void refresh();

    void onEnable() override;
    void onDisable() override;

    // The shape at this object's scale (centre excluded).
    virtual ShapeDesc shape(const glm::vec3& scale) const = 0;
    // A cheap summary of the shape fields, compared every step to notice changes.
    virtual glm::vec4 shapeKey() const = 0;

    template <class T> static void describeCommon(Schema<T>& s) {
        s.field("isTrigger", &Collider::isTrigger)
            .field("center", &Collider::center)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness);
    }
    static void describe(Schema<Collider>& s) { describeCommon(s); }

  private:
    friend class PhysicsSystem;
    ColliderId id_;
    BodyId ownBody_;            // the static body of a collider without a Rigidbody
    Rigidbody* body_ = nullptr; // valid while id_ is
    uint32_t generation_ = 0;   // of the PhysicsSystem world it lives in
    Pose lastPose_;             // last pushed world pose (own body) or local pose
    uint64_t poseStamp_ = 0;    // the object's world change stamp at the last look
    uint64_t chainStamp_ = 0;   // the stamps between it and its body at the last look
    glm::vec4 lastKey_{0.0f};
    glm::vec3 lastScale_{1.0f};
    glm::vec3 lastCenter_{0.0f};
    bool lastTrigger_ = false;
    int lastLayer_ = 0;
};

} // namespace hb
