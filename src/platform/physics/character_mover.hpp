#pragma once
#include <memory>

#include "platform/physics/character_capsule.hpp"
#include "platform/physics/collider.hpp"

namespace hb {

// The capsule an on-foot controller walks with: simpleMove takes a velocity once per
// frame, adds gravity, slides along what it meets and moves the object. Triggers see it
// as a collider of this object; dynamic bodies are pushed aside, it is never pushed.
class CharacterMover : public Collider {
  public:
    float radius = 0.3f;
    float height = 1.8f;
    float skinWidth = 0.02f;
    float slopeLimit = 50.0f;

    static void describe(Schema<CharacterMover>& s) {
        s.field("radius", &CharacterMover::radius)
            .field("height", &CharacterMover::height)
            .field("center", &Collider::center)
            .field("skinWidth", &CharacterMover::skinWidth)
            .field("slopeLimit", &CharacterMover::slopeLimit);
    }

    CharacterMover();
    ~CharacterMover() override;
    void onEnable() override;
    void onDisable() override;

    // Moves at `velocity` (per second; its vertical part is ignored) for this frame.
    MoveResult simpleMove(const glm::vec3& velocity);
    bool isGrounded() const { return grounded_; }

    ShapeDesc shape(const glm::vec3&) const override { return ShapeDesc::capsule(radius, height); }
    glm::vec4 shapeKey() const override { return {radius, height, 0, 0}; }

  private:
    std::unique_ptr<CharacterCapsule> capsule_;
    uint32_t capsuleGeneration_ = 0;
    glm::vec3 placed_{0.0f};
    bool grounded_ = false;
};

} // namespace hb
