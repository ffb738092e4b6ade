#pragma once
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/shape_desc.hpp"
#include "platform/physics/step_events.hpp"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace hb {

namespace detail {
struct BodyRec;
struct ColliderRec;
struct WorldState;
} // namespace detail
class WheelSet;
struct WheelDesc;
struct HitchDesc;

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    Pose pose;
    float mass = 1.0f; // kilograms, dynamic bodies
    // Off: centreOfMass (in the body's frame) is used instead of the colliders' centroid.
    bool automaticCentreOfMass = true;
    glm::vec3 centreOfMass{0.0f};
    float linearDrag = 0.0f; // per second: v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool canSleep = true;
    uint64_t user = 0; // the owner's tag for this body; never read here
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose local; // relative to the body's frame
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    float friction = 0.6f;
    float restitution = 0.0f;
    uint64_t user = 0;
};

struct QueryFilter {
    uint32_t layerMask = ~0u; // layers that can be hit
    bool hitTriggers = false;
    BodyId ignoreBody;  // typically the asking body itself
    BodyId ignoreBody2; // e.g. a hitched partner
};

struct RaySegment {
    glm::vec3 from{0.0f}, to{0.0f};
};

struct RayHit {
    ColliderId collider;
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

// The Bullet world behind the game's physics. Deterministic: it is stepped at a fixed
// 0.02 s with one Bullet substep and no interpolation, and every order it produces
// (events, queries) comes from sorted ids, so the same calls in the same order give
// bit-identical results.
//
// Colliders of dynamic and kinematic bodies form one Bullet compound per body;
// colliders of static bodies and every trigger are separate collision objects, a trigger
// on a moving body following it at the start of each step. Pair rules: two static bodies
// never meet; two solids need a dynamic body among them; a trigger needs a non-static
// body among the pair; colliders of one body never meet; ignored layer pairs never meet.
//
// No game code runs inside a step: step() fills events() and returns.
class PhysicsWorld {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. A destroyed body takes its colliders, wheels and joints with it.
    BodyId createBody(const BodyDesc& desc);
    void destroyBody(BodyId id);
    bool hasBody(BodyId id) const;
    BodyKind bodyKind(BodyId id) const;
    // Between dynamic and kinematic; static bodies stay static.
    void setBodyKind(BodyId id, BodyKind kind);
    uint64_t bodyUser(BodyId id) const;

    Pose bodyPose(BodyId id) const;
    // Puts the body there at once (a teleport: no implied velocity).
    void setBodyPose(BodyId id, const Pose& pose);
    // Kinematic bodies: reach this pose during the next step, pushing what is in the way.
    void moveKinematic(BodyId id, const Pose& target);
    glm::vec3 linearVelocity(BodyId id) const;
    glm::vec3 angularVelocity(BodyId id) const;
    void setVelocity(BodyId id, const glm::vec3& linear, const glm::vec3& angular);
    // Velocity of the body's material at a world point.
    glm::vec3 pointVelocity(BodyId id, const glm::vec3& worldPoint) const;
    glm::vec3 centreOfMassWorld(BodyId id) const;
    float mass(BodyId id) const;
    void setMass(BodyId id, float kg);
    void setCentreOfMass(BodyId id, std::optional<glm::vec3> local);
    void setDrag(BodyId id, float linear, float angular);
    // Forces act during the next step only.
    void addForce(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint);
    void wake(BodyId id);
    // Bullet put it to sleep: it is not moved until something wakes it.
    bool bodyAsleep(BodyId id) const;
    // The two solid colliders touched at the last step.
    bool touching(ColliderId a, ColliderId b) const;

    // Colliders.
    ColliderId addCollider(BodyId body, const ColliderDesc& desc);
    void removeCollider(ColliderId id);
    bool hasCollider(ColliderId id) const;
    void setColliderEnabled(ColliderId id, bool enabled);
    void setColliderLayer(ColliderId id, int layer);
    void setColliderLocalPose(ColliderId id, const Pose& local);
    void setColliderShape(ColliderId id, const ShapeDesc& shape);
    BodyId colliderBody(ColliderId id) const;
    uint64_t colliderUser(ColliderId id) const;
    bool colliderIsTrigger(ColliderId id) const;
    bool colliderEnabled(ColliderId id) const;
    int colliderLayer(ColliderId id) const;
    float colliderFriction(ColliderId id) const;
    Pose colliderWorldPose(ColliderId id) const;

    void setLayerIgnore(int a, int b, bool ignore);
    const LayerMatrix& layers() const;

    // One step of dt (the fixed step). Fills events(), unless trackContacts is off: then
    // nothing is diffed and the events keep what the last tracked step found (the bare
    // simulation, as benchmarks compare against).
    void step(float dt = kStep, bool trackContacts = true);
    const StepEvents& events() const;
    // The exits of colliders removed since the last step, taken now instead of with the
    // next step's events.
    std::vector<ColliderPair> takePendingExits();
    // Bodies that have slept a while are parked: Bullet's steps pass them by until
    // something awake comes near or the game changes them, and they come back by
    // themselves. Nothing else differs. The bodies parked (true) or back (false) since the
    // last call, in turn.
    std::vector<std::pair<BodyId, bool>> takeParkChanges();
    bool bodyParked(BodyId id) const;
    uint64_t stepCount() const;

    // Queries, against the world as the last step left it plus later placements.
    std::optional<RayHit> raycast(const glm::vec3& from, const glm::vec3& to,
                                  const QueryFilter& filter = {}) const;
    // raycast() for each of several rays close together (a vehicle's wheels), with one
    // walk of the broadphase for all of them. hits[i] answers rays[i].
    void raycastEach(std::span<const RaySegment> rays, const QueryFilter& filter,
                     std::vector<std::optional<RayHit>>& hits) const;

    // Raycast wheels on a dynamic body; one set per body, replaced by a second call.
    // Null when there is no such body.
    WheelSet* attachWheels(BodyId body, const std::vector<WheelDesc>& wheels);
    WheelSet* wheels(BodyId body);
    void detachWheels(BodyId body);

    // A kingpin between two dynamic bodies. Null when either body is missing.
    JointId createHitch(const HitchDesc& desc);
    void destroyJoint(JointId id);
    bool hasJoint(JointId id) const;
    // Relative yaw of body b to body a about a's up axis, radians (positive: b turned right).
    float hitchYaw(JointId id) const;

    // For tools and benchmarks that drive Bullet directly.
    btDiscreteDynamicsWorld& bullet();
    btRigidBody* rigidBody(BodyId id) const;
    // The collider of a Bullet object and child index (-1 for a single-collider object).
    ColliderId colliderOf(const btCollisionObject* object, int childIndex) const;
    bool passesFilter(const btCollisionObject* object, const QueryFilter& filter) const;

  private:
    friend class WheelSet;
    detail::BodyRec* body(BodyId id) const;
    detail::ColliderRec* collider(ColliderId id) const;
    std::unique_ptr<detail::WorldState> s_;
};

} // namespace hb
