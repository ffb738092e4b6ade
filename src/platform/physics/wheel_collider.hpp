#pragma once
#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/raycast_wheels.hpp"

namespace hb {

class Collider;
class PhysicsSystem;
class Rigidbody;

// Where a wheel touches the ground, as the last physics step found it.
struct WheelHit {
    Collider* collider = nullptr; // null in the air (or on a collider that is gone)
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float sidewaysSlip = 0.0f;
    float forwardSlip = 0.0f;
    float force = 0.0f;
};

// A raycast wheel of the nearest Rigidbody at or above its object. The object's position
// is the top of the suspension; the wheel hangs `suspensionDistance` below it at rest
// (the body's down axis) and rolls along the body's forward axis turned by steerAngle.
// Owners (vehicle controllers) set motorForce, brakeForce and steerAngle before each step.
class WheelCollider : public Component {
  public:
    float radius = 0.5f;
    float suspensionDistance = 0.35f;
    float suspensionTravel = 0.25f;
    float spring = 120000.0f; // N/m
    float damper = 12000.0f;  // N s/m
    float grip = 1.0f;
    float rollingResistance = 0.015f;
    float rollInfluence = 0.3f;
    // Drawn wheel: placed at the wheel's centre with its steer and spin after each step.
    Ref<GameObject> visual;

    float motorForce = 0.0f; // newtons, positive drives forward
    float brakeForce = 0.0f; // newtons
    float steerAngle = 0.0f; // degrees, positive turns right

    static void describe(Schema<WheelCollider>& s) {
        s.field("radius", &WheelCollider::radius)
            .field("suspensionDistance", &WheelCollider::suspensionDistance)
            .field("suspensionTravel", &WheelCollider::suspensionTravel)
            .field("spring", &WheelCollider::spring)
            .field("damper", &WheelCollider::damper)
            .field("grip", &WheelCollider::grip)
            .field("rollingResistance", &WheelCollider::rollingResistance)
            .field("rollInfluence", &WheelCollider::rollInfluence)
            .field("visual", &WheelCollider::visual)
            .field("motorForce", &WheelCollider::motorForce)
            .field("brakeForce", &WheelCollider::brakeForce)
            .field("steerAngle", &WheelCollider::steerAngle);
    }

    void onEnable() override;
    void onDisable() override;

    // False (and a hit with no collider, slips 0) while the wheel touches nothing.
    bool getGroundHit(WheelHit& hit) const;
    bool isGrounded() const;
    float sidewaysSlip() const;
    Collider* touchedCollider() const;
    float rollSpeed() const; // m/s along the wheel's heading
    float rpm() const;
    Rigidbody* attachedRigidbody() const;
    // The suspension top in the body's frame, as the physics uses it.
    glm::vec3 positionInBody() const;
    WheelDesc desc(const glm::vec3& positionInBody) const;

  private:
    friend class PhysicsSystem;
    const WheelState* state() const;
    Rigidbody* body_ = nullptr;
    size_t index_ = 0;
    uint32_t generation_ = 0;
    bool registered_ = false;
    bool hasVisualBase_ = false;
    glm::quat visualBase_{1, 0, 0, 0};
};

} // namespace hb
