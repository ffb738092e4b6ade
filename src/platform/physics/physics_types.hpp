#pragma once
#include <compare>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

// Identities handed out by PhysicsWorld. Values only grow and are never reused, so
// sorting by them gives the same order on every run with the same inputs. Zero is none.
struct BodyId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const BodyId&) const = default;
};
struct ColliderId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const ColliderId&) const = default;
};
struct JointId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const JointId&) const = default;
};

// Static bodies never move by physics (the game may place them); kinematic bodies move
// only where the game puts them and push dynamic bodies on the way; dynamic bodies are
// simulated.
enum class BodyKind { Static, Dynamic, Kinematic };

// A rigid placement without scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 apply(const glm::vec3& p) const { return position + rotation * p; }
    Pose operator*(const Pose& local) const {
        return {apply(local.position), rotation * local.rotation};
    }
    Pose inverse() const {
        glm::quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
    bool operator==(const Pose&) const = default;
};

} // namespace hb
