/*
 * Converts vectors, quaternions and poses between glm and Bullet in both directions, component by
 * component.
 */
#pragma once
#include <LinearMath/btTransform.h>

#include "platform/physics/physics_types.hpp"

namespace hb {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
    // Bullet takes w last.
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(const Pose& p) {
    return btTransform(toBt(p.rotation), toBt(p.position));
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    // Here w goes first, unlike in toBt; mixing up the two orders gives a wrong rotation without
    // any error.
    return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

} // namespace hb
