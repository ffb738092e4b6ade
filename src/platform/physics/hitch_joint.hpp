#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.hpp"

class btGeneric6DofSpring2Constraint;
class btRigidBody;

namespace hb {

// A kingpin: the two anchor points are held together, and the second body may turn
// against the first only within the limits, so a jack-knife stops at `yawLimit`.
// Angles in degrees, anchors in each body's own frame.
struct HitchDesc {
    BodyId a; // the towing vehicle
    glm::vec3 anchorA{0.0f};
    BodyId b; // the trailer
    glm::vec3 anchorB{0.0f};
    float yawLimit = 75.0f;
    float pitchLimit = 12.0f;
    float rollLimit = 4.0f;
};

class HitchJoint {
  public:
    // Frames are given relative to each body's centre of mass.
    HitchJoint(btRigidBody& a, const glm::vec3& anchorFromComA, btRigidBody& b,
               const glm::vec3& anchorFromComB, const HitchDesc& desc);
    ~HitchJoint();
    // After a body's centre of mass moved.
    void setAnchors(const glm::vec3& anchorFromComA, const glm::vec3& anchorFromComB);
    btGeneric6DofSpring2Constraint& constraint() { return *c_; }
    float yaw() const; // radians, positive: b turned right of a

  private:
    std::unique_ptr<btGeneric6DofSpring2Constraint> c_;
};

} // namespace hb
