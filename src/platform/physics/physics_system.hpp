#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/system.hpp"
#include "platform/engine/transform_watch.hpp"
#include "platform/physics/physics_world.hpp"

namespace hb {

class Collider;
class Rigidbody;
class WheelCollider;
class GameObject;
class Transform;

struct PhysicsHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

// The engine's physics service: keeps the world in step with the scene and delivers its
// events. In each fixed step it pushes poses the game changed (and changed collider
// fields) into the world, steps it once, and writes the poses of dynamic bodies back.
// After the step it calls, in this order: onTriggerExit, onTriggerEnter, onTriggerStay
// for every trigger pair, then onCollisionEnter for every new contact, each list sorted
// by collider ids, each pair delivered to both sides. A side's calls reach every component
// of the collider's object and of its body's object (if that is another object), disabled
// ones included, while the object is shown. A collider that leaves the world (disabled,
// hidden, destroyed) ends its trigger pairs: those exits come after the next step, or at
// the end of the frame if no step comes first, and may name a destroyed collider.
class PhysicsSystem : public System {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The service of the running engine.
    static PhysicsSystem& get();
    // The service if the running engine has one (null while none exists).
    static PhysicsSystem* find();
    PhysicsWorld& world() { return *world_; }

    void fixedStep(float dt) override;
    void afterFixedStep() override;
    void endFrame() override;
    void sceneUnloading() override;

    // Pushes the scene's poses and collider changes into the world now. Every step does it
    // by itself: poses wherever a transform's change stamp moved since the last look (a
    // moved static collider is in place for the next step), the fields of static colliders
    // an eighth of them per step.
    void syncTransforms();

    std::optional<PhysicsHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, uint32_t layerMask = ~0u,
                                      bool hitTriggers = false);
    Collider* colliderFor(ColliderId id) const;
    Rigidbody* rigidbodyFor(BodyId id) const;
    WheelSet* wheelSetOf(const Rigidbody& body);
    // The wheels that move with this body, in the order they joined.
    void wheelsOf(const Rigidbody& body, std::vector<WheelCollider*>& out) const;
    void setLayerCollision(int a, int b, bool collide) { world_->setLayerIgnore(a, b, !collide); }

    // Registration, from the components' onEnable / onDisable.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);
    // Colliders whose Bullet objects someone else made (the character mover).
    void bindExternal(ColliderId id, Collider& c);
    void unbindExternal(ColliderId id);
    uint32_t generation() const { return generation_; }
    bool owns(uint32_t generation) const { return generation == generation_; }

  private:
    void attach(Collider& c, Rigidbody* body);
    void detach(Collider& c);
    Rigidbody* nearestBody(GameObject& g, const Rigidbody* skip = nullptr) const;
    void syncBody(Rigidbody& b);
    void syncCollider(Collider& c);
    // Asserts the registry's invariants (a no-op unless HB_ASSERTS is on).
    void validate() const;
    void syncTransforms(bool allFields);
    void refreshSyncLists();
    void refreshSlots();
    void refreshLive();
    void takeParkChanges();
    void watchParked(uint32_t slot);
    void syncDueBodies(size_t turn, bool allFields);
    void syncDueColliders(size_t turn, bool allFields);
    void rebuildWheels();
    void pushWheelInputs();
    void placeWheelVisuals();
    void writeBack();
    void dispatch(const StepEvents& events);
    void dispatchExits(const std::vector<ColliderPair>& exits);
    void dropRetired();
    void setEntry(ColliderId id, Collider* c, GameObject* bodyObject = nullptr);
    struct Entry {
        Collider* collider = nullptr;
        Ref<GameObject> bodyObject; // the Rigidbody's object, when the collider had one
    };

    std::unique_ptr<PhysicsWorld> world_;
    uint32_t generation_ = 1;
    std::vector<Collider*> colliders_; // registered, in registration order
    size_t fieldRound_ = 0;            // which eighth of the statics has its fields compared
    std::vector<Collider*> onBodies_;  // the colliders of bodies, rebuilt when stale
    bool onBodiesStale_ = true;
    // What one sync walks, rebuilt when stale. A parked body (and the colliders on its own
    // object) is looked at when its transform is written (the watch tells), when its turn
    // for a look at its fields comes round, and once after it parks; the rest every step.
    struct BodySlot {
        Rigidbody* body;
        const Transform* transform;
        uint64_t stamp;
        bool parked;
        bool watched = false;    // parked, and its transform's writes reach watch_
        size_t lookedAt = ~size_t(0); // the last sync round that looked at it
    };
    struct ColliderSlot {
        Collider* collider;
        const Transform* transform;
        uint64_t stamp;
        uint32_t body; // its body's slot
        bool onBodyObject;
    };
    std::vector<BodySlot> bodySlots_;
    std::vector<ColliderSlot> colliderSlots_; // the colliders of bodies
    // Per body slot, where its colliders on its own object start in ownColliders_.
    std::vector<uint32_t> ownColliderStart_;
    std::vector<uint32_t> ownColliders_;
    // Looked at every step, in slot order: bodies not parked (or not watched), and the
    // colliders of those and those below a body's own object. Rebuilt when parking changes.
    std::vector<uint32_t> liveBodies_, liveColliders_;
    bool liveStale_ = true;
    // Parked bodies to look at in the next sync besides what moved.
    std::vector<uint32_t> extraBodies_;
    std::vector<uint32_t> extraColliders_;
    // Scratch of one sync: moved bodies, a field round, what is due, own colliders of the
    // parked bodies looked at.
    std::vector<uint32_t> moved_, round_, due_, scratch_, ownDue_;
    TransformWatch watch_;              // the transforms of the parked bodies
    std::vector<size_t> statics_; // colliders_ indices of those with a body of their own
    bool slotsStale_ = true;
    std::vector<Rigidbody*> bodies_;     // registered, in registration order
    std::vector<WheelCollider*> wheels_; // registered, in registration order
    bool wheelsDirty_ = false;
    std::vector<Entry> byId_;          // ColliderId - 1 -> collider, kept until exits went
    std::vector<Rigidbody*> bodyById_; // BodyId - 1 -> body
    std::vector<ColliderId> retired_;  // ids to forget at the end of the frame
};

} // namespace hb
