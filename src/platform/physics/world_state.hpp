#pragma once
// Internals of PhysicsWorld, shared by its source files only.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/dispatcher.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/hitch_joint.hpp"
#include "platform/physics/pair_cache.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_wheels.hpp"

namespace hb::detail {

struct BodyRec;
struct ColliderRec;

// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    BodyRec* body = nullptr;
    ColliderRec* collider = nullptr; // null: the compound of the body's solid colliders
    uint32_t layerBits = 0;          // layers of the colliders it carries
    uint32_t collideMask = 0;        // layers those colliders collide with
    bool trigger = false;
    // Whether the object was asleep (or a sleeping static) when the contact tracker last
    // looked, at step lookedAt, and at the look before that.
    uint64_t lookedAt = 0;
    bool inactive = false, wasInactive = false;

    // Looks at the object once per step. True when it has been inactive since the step
    // before: Bullet has not touched its contacts with other inactive objects since.
    bool observe(const btCollisionObject& o, uint64_t step) {
        if (lookedAt != step) {
            wasInactive = inactive && lookedAt + 1 == step;
            inactive = !o.isActive();
            lookedAt = step;
        }
        return wasInactive && inactive;
    }
    bool restedThrough(uint64_t step) const { return lookedAt == step && wasInactive && inactive; }
};

struct ColliderRec {
    ColliderId id;
    BodyRec* body = nullptr;
    ColliderDesc desc;
    BulletShape shape;
    // Triggers and colliders of static bodies are objects of their own.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    bool moved = false; // a static collider the game has moved
    bool standalone() const;
};

struct BodyRec {
    BodyId id;
    BodyDesc desc;
    Pose pose;           // static bodies; the others read their rigid body
    glm::vec3 com{0.0f}; // centre of mass in the body's frame (dynamic, kinematic)
    // The pose last read from the rigid body, and the transform and centre it came from:
    // it is asked for several times a step in between moves.
    struct PoseMemo {
        btTransform from;
        glm::vec3 com{0.0f};
        Pose pose;
        bool valid = false;
    };
    mutable PoseMemo poseMemo;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty; // stands in while there is no solid collider
    ObjectInfo info;
    std::vector<ColliderRec*> colliders; // creation order
    std::vector<ColliderRec*> children;  // compound child index -> collider
    int followers = 0;                   // colliders that are objects of their own
    // The transform the followers were last placed from, valid while none of them was
    // placed or changed on its own since.
    btTransform followersAt;
    bool followersPlaced = false;
    std::unique_ptr<WheelSet> wheels;
    // Velocities as the step began: contacts report the speed of the impact, not what
    // the solver left of it.
    glm::vec3 stepLinear{0.0f}, stepAngular{0.0f};
    int restSteps = 0;      // steps in a row it ended asleep at rest
    bool parked = false;    // out of Bullet's per-step arrays (see DynamicsWorld)
    bool candidate = false; // within a parking round only
    bool moving() const { return desc.kind != BodyKind::Static; }
};

struct JointRec {
    JointId id;
    BodyId a, b;
    glm::vec3 anchorA{0.0f}, anchorB{0.0f}; // in each body's frame
    std::unique_ptr<HitchJoint> hitch;
};

struct WorldState;

class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(WorldState& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  private:
    WorldState& state_;
};

struct WorldState {
    WorldState();
    ~WorldState();

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    PairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter{*this};
    std::unique_ptr<DynamicsWorld> world;
    LayerMatrix layers;

    // Index = id - 1; ids are never reused, so a removed record leaves a null slot.
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<BodyRec*> live;   // dynamic and kinematic bodies not parked, in creation order
    std::vector<BodyRec*> wanted; // parked bodies a new pair asks back
    std::vector<std::pair<BodyId, bool>> parkLog; // bodies parked (true) or back, in turn
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<JointRec>> joints;
    ContactTracker tracker;
    StepEvents events;
    uint64_t steps = 0;
    uint64_t objectChanges = 0; // objects added to or taken out of the Bullet world
    float lastDrag = -1.0f;

    BodyRec* body(BodyId id) const;
    ColliderRec* collider(ColliderId id) const;

    // Object bookkeeping.
    void refreshInfo(ObjectInfo& info, const std::vector<ColliderRec*>& carried) const;
    void addObject(btCollisionObject* o, ObjectInfo& info);
    void removeObject(btCollisionObject* o);
    void rebuildBody(BodyRec& b); // compound, mass, centre of mass; keeps the pose
    void placeStandalone(ColliderRec& c) const;
    void placeStandalone(ColliderRec& c, const Pose& bodyPose) const;
    void syncFollowers(BodyRec& b);
    void applyDrag(BodyRec& b) const;
    void makeStandalone(ColliderRec& c);
    void dropStandalone(ColliderRec& c);
    bool colliderLive(const ColliderRec& c) const;
    void colliderGone(ColliderRec& c); // its pairs exit at the next step
    Pose bodyPose(const BodyRec& b) const;
    void setBodyPose(BodyRec& b, const Pose& p, bool teleport);

    // Parking (world_parking.cpp). A parked body sleeps out of Bullet's per-step arrays
    // while every pair it has is with a sleeping static object or another parked body.
    void countRest();   // after each step
    void parkResting(); // a round: parks the bodies that have rested long enough
    // A new pair is admitted: a parked body meeting anything else is wanted back.
    void meet(const btCollisionObject& a, const btCollisionObject& b);
    // Brings back the wanted bodies and whatever parked body pairs with one of them (or,
    // with `rescan`, with anything awake); before every step and inside it.
    void restoreWanted(bool rescan = false);
    void unpark(BodyRec& b); // at once: the game is about to change it
    void unparkAll();
};

ObjectInfo* infoOf(const btCollisionObject* o);

} // namespace hb::detail
