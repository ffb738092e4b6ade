#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.hpp"
#include "platform/physics/physics_world.hpp"

namespace hb {

class TyreConstraint;

// One wheel: a ray from the suspension top straight down the body's up axis, a spring
// and damper, and a tyre that holds the contact point sideways and, when braking, along
// the rolling direction, up to what the load and grip allow. The tyre's hold is part of
// Bullet's solve, together with the body's contacts and joints.
struct WheelDesc {
    glm::vec3 position{0.0f}; // suspension top, in the body's frame
    float radius = 0.5f;
    float suspensionRest = 0.35f;     // free spring length, suspension top to wheel centre
    float suspensionTravel = 0.25f;   // compression before the bump stop
    float stiffness = 120000.0f;      // N/m
    float damping = 12000.0f;         // N s/m
    float grip = 1.0f;                // tyre friction coefficient (times the ground's)
    float rollingResistance = 0.015f; // share of the load that resists rolling
    // How much of the tyre's sideways force tips the body (0: applied at the centre
    // of mass height, no roll; 1: at the ground).
    float rollInfluence = 0.3f;
};

// What the owner asks of a wheel for the next step.
struct WheelInput {
    float steerAngle = 0.0f; // radians, positive turns the wheel's front to the right
    float driveForce = 0.0f; // newtons along the wheel's forward direction
    float brakeForce = 0.0f; // newtons, at most this much resists rolling
};

// What the last step measured. In the air: not grounded, slips 0, no collider.
struct WheelState {
    bool grounded = false;
    ColliderId collider;
    BodyId groundBody;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float suspensionLength = 0.0f; // suspension top to wheel centre
    float load = 0.0f;             // newtons pressing the tyre down
    // The tyre's sliding speed across (sideways) and along (forward) its path, relative
    // to its rolling speed (at least 1 m/s): 0 while it grips.
    float sidewaysSlip = 0.0f;
    float forwardSlip = 0.0f;
    float rollSpeed = 0.0f; // m/s along the wheel's forward direction
    float spinAngle = 0.0f; // radians, for drawing
    // A braked wheel standing on static ground keeps to the spot where it stopped, so
    // that nothing makes a parked vehicle creep.
    bool holding = false;
    glm::vec3 anchor{0.0f};
};

// The wheels of one body; the world calls update() before each Bullet step and
// measure() after it.
class WheelSet {
  public:
    WheelSet(BodyId body, std::vector<WheelDesc> wheels);
    ~WheelSet();
    WheelSet(const WheelSet&) = delete;
    WheelSet& operator=(const WheelSet&) = delete;

    BodyId body() const { return body_; }
    size_t size() const { return desc_.size(); }
    const WheelDesc& desc(size_t i) const { return desc_[i]; }
    WheelDesc& desc(size_t i) { return desc_[i]; }
    WheelInput& input(size_t i) { return input_[i]; }
    const WheelState& state(size_t i) const { return state_[i]; }
    // A second body the rays pass through (the hitched partner).
    void setIgnoredBody(BodyId id) { ignored_ = id; }
    // The wheel's centre and orientation (steer and spin) in the body's frame.
    Pose wheelLocalPose(size_t i) const;
    int groundedCount() const;

    void update(PhysicsWorld& world, float dt);
    void measure(PhysicsWorld& world, float dt);
    // No tyre rows this step (the body is not simulated).
    void idle();
    TyreConstraint* constraint() const { return constraint_.get(); }
    void setConstraint(std::unique_ptr<TyreConstraint> c);

  private:
    struct Frame {
        glm::vec3 fwd{0.0f}, side{0.0f}, arm{0.0f}, groundVel{0.0f};
        float maxForce = 0.0f;
    };
    BodyId body_;
    BodyId ignored_;
    std::vector<WheelDesc> desc_;
    std::vector<WheelInput> input_;
    std::vector<WheelState> state_;
    std::vector<Frame> frames_;
    std::vector<RaySegment> rays_; // this step's, kept for their storage
    std::vector<std::optional<RayHit>> hits_;
    std::unique_ptr<TyreConstraint> constraint_;
};

} // namespace hb
