#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.hpp"

namespace hb {

class PhysicsWorld;

struct CharacterDesc {
    float radius = 0.3f;
    float height = 1.8f;                // total, caps included
    glm::vec3 center{0.0f, 0.9f, 0.0f}; // capsule centre in the character's frame
    float skinWidth = 0.02f;            // gap kept to what it touches
    float slopeLimit = 50.0f;           // degrees: steeper surfaces are walls
    int layer = 0;
    uint64_t user = 0;
};

struct MoveResult {
    bool grounded = false;
    bool sides = false;
    bool above = false;
};

// An upright capsule that moves where it is told, slides along what it hits and falls
// under gravity. It is a kinematic body in the world, so triggers see it and dynamic
// bodies are pushed by it; it is never moved by them.
class CharacterCapsule {
  public:
    CharacterCapsule(PhysicsWorld& world, const Pose& pose, const CharacterDesc& desc);
    ~CharacterCapsule();
    CharacterCapsule(const CharacterCapsule&) = delete;
    CharacterCapsule& operator=(const CharacterCapsule&) = delete;

    // Moves by velocity * dt horizontally (the vertical part is ignored) plus what gravity
    // adds while it is not on the ground; returns what it touched.
    MoveResult move(const glm::vec3& velocity, float dt);
    // Puts it there at once; its own yaw follows the pose, it stays upright.
    void place(const Pose& pose);
    Pose pose() const { return pose_; }
    // Lets go of the world without touching it (the world is already gone).
    void abandon() { body_ = {}; }
    bool grounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    BodyId body() const { return body_; }
    ColliderId collider() const { return collider_; }

  private:
    glm::vec3 depenetrate(glm::vec3 centre) const;
    PhysicsWorld& world_;
    CharacterDesc desc_;
    BodyId body_;
    ColliderId collider_;
    Pose pose_;
    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
};

} // namespace hb
