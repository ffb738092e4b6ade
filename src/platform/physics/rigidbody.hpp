#pragma once
#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/physics/physics_types.hpp"

namespace hb {

class PhysicsSystem;

// Makes its object a simulated body; the colliders on it and below it (down to the
// next Rigidbody) are its shape. While the object is shown and this component enabled,
// physics writes the object's pose after every step; a pose the game sets in between
// moves the body there (a teleport for a dynamic body, a push for a kinematic one).
class Rigidbody : public Component {
  public:
    float mass = 1.0f; // kilograms; a file or the console may only give more than 0
    // Off: centreOfMass (in the object's space) replaces the colliders' centroid.
    bool automaticCentreOfMass = true;
    glm::vec3 centreOfMass{0.0f};
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    static void describe(Schema<Rigidbody>& s) {
        s.field("mass", &Rigidbody::mass, rules::positive)
            .field("automaticCentreOfMass", &Rigidbody::automaticCentreOfMass)
            .field("centreOfMass", &Rigidbody::centreOfMass)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag);
    }

    void onEnable() override;
    void onDisable() override;

    BodyId physicsId() const { return id_; }
    bool inWorld() const;
    glm::vec3 velocity() const;
    glm::vec3 angularVelocity() const;
    void setVelocity(const glm::vec3& v);
    void setAngularVelocity(const glm::vec3& w);
    void addForce(const glm::vec3& force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
    glm::vec3 worldCentreOfMass() const;
    // Sets isKinematic and applies it at once.
    void setKinematic(bool on);
    // Zeroes the velocities, then puts the body (and its object) at the pose.
    void placeAtRest(const glm::vec3& position, const glm::quat& rotation);

  private:
    friend class PhysicsSystem;
    BodyId id_;
    uint32_t generation_ = 0;
    Pose lastPose_;
    uint64_t poseStamp_ = 0;    // the object's world change stamp when lastPose_ was taken
    uint64_t writtenStamp_ = 0; // its stamp right after the step wrote writtenPose_ to it
    Pose writtenPose_;
    bool writtenAsleep_ = false; // asleep at that write: the pose cannot have moved since
    bool appliedKinematic_ = false;
    float appliedMass_ = 1.0f;
    float appliedDrag_ = 0.0f, appliedAngularDrag_ = 0.05f;
    bool appliedAutoCom_ = true;
    glm::vec3 appliedCom_{0.0f};
    uint32_t slot_ = 0; // in the system's list of bodies
};

} // namespace hb
