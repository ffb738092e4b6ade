#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

class GameObject;
class TransformWatch;

// Euler angles in degrees, applied Z first, then X, then Y (yaw last), so a positive
// yaw turns +Z (forward) toward +X (right).
glm::quat quatFromEuler(const glm::vec3& degrees);
// The inverse of quatFromEuler, each angle in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& q);

// Position, rotation and scale of a scene object relative to its parent. Metres, Y up,
// +Z forward, +X right. World values are derived from the parent chain and kept until
// this transform or one above it changes.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner), localStamp_(nextStamp()) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    // Keeps the world pose unless keepWorld is false. Refuses cycles and destroyed
    // objects and returns false.
    bool setParent(Transform* parent, bool keepWorld = true);
    Transform* find(std::string_view childName) const;
    int siblingIndex() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        touch();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touch();
    }
    void setLocalEulerAngles(const glm::vec3& e) {
        localRotation_ = quatFromEuler(e);
        touch();
    }

    // Change stamps from one process-wide clock that only counts up. The local stamp moves
    // whenever a setter runs on this transform or it changes parent (the same value set
    // again counts too); the world stamp is the newest local stamp on the way to the root,
    // so it moves whenever the world pose may have. Compare a stamp with one kept from
    // before to learn whether anything changed since.
    uint64_t localChangeStamp() const { return localStamp_; }
    uint64_t worldChangeStamp() const;
    // The newest local stamp from this transform up to `ancestor`, that one left out
    // (where this sits relative to a moving parent; the whole chain if it is no ancestor).
    uint64_t changeStampBelow(const Transform* ancestor) const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& e) { setRotation(quatFromEuler(e)); }
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(rotation()) * d;
    }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns about an axis in the object's own space (degrees).
    void rotateLocal(const glm::vec3& axis, float degrees);
    // Turns about an axis in world space through the object's origin (degrees).
    void rotateWorld(const glm::vec3& axis, float degrees);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  private:
    friend class GameObject;
    friend class Scene;
    friend class TransformWatch;
    void detachFromParent();
    static uint64_t nextStamp();
    void touch() {
        localStamp_ = nextStamp();
        if (watchedBelow_) noteMove();
    }
    // Tells the watches of this subtree that their transforms may have moved.
    void noteMove();
    // Adds to the count of watched transforms here and in every ancestor.
    void countWatched(int delta);
    // Brings the cache up to the current stamp; returns whether the part is still valid.
    bool cached(uint8_t part) const;
    void markCached(uint8_t part) const { cachedParts_ |= part; }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    uint64_t localStamp_;

    TransformWatch* watch_ = nullptr;
    uint32_t watchKey_ = 0;
    uint32_t watchIndex_ = 0;   // in the watch's list
    uint32_t watchedBelow_ = 0; // watched transforms in this subtree, this one included
    bool moveNoted_ = false;    // in the watch's list of moves since its last take

    // World values as the parent chain gives them, each worked out on first use with the
    // same arithmetic as without a cache, so that cached and fresh values agree bit for bit.
    enum : uint8_t {
        kWorldMatrix = 1,
        kWorldPosition = 2,
        kWorldRotation = 4,
        kWorldScale = 8,
        kWorldInverse = 16
    };
    mutable uint64_t cacheStamp_ = 0;
    mutable uint8_t cachedParts_ = 0;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1.0f};
};

} // namespace hb
