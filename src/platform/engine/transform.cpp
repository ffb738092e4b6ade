/*
 * Holds each object's pose relative to its parent and works out world poses on demand by walking
 * up the parent chain. Setters given world values convert them into the parent's space before
 * storing them. The highest change stamp between an object and its root tells cached() whether the
 * stored world matrix, inverse, position, rotation and scale still hold. Counts of watched
 * transforms, kept along the ancestors, let a move reach a watch without visiting unwatched
 * branches.
 */
#include "platform/engine/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform_watch.hpp"

namespace hb {

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

glm::quat quatFromEuler(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Roll about z applies first, then pitch about x, then yaw about y; eulerFromQuat relies on
    // this order.
    return glm::normalize(qy * qx * qz);
}

// Pitch comes from asin, so it stays within 90 degrees of level: (100, 0, 0) reads back as about
// (80, 180, 180), the same rotation.
glm::vec3 eulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin gives NaN.
    const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else { // looking straight up or down: fold roll into yaw
        // Yaw and roll turn about the same axis here. At pitch 90, yaw 50 with roll 20 reads back
        // as yaw 30; at pitch -90, as yaw 70.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

Transform::~Transform() {
    if (watch_) watch_->drop(*this);
}

void Transform::noteMove() {
    if (watch_) watch_->noteMoved(*this);
    for (Transform* c : children_)
        if (c->watchedBelow_) c->noteMove();
}

// The count takes in the transform itself and everything below it, so a change has to reach each
// ancestor up to the root.
void Transform::countWatched(int delta) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchedBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->watchedBelow_) + delta);
}

uint64_t Transform::nextStamp() {
    static uint64_t clock = 0; // the frame loop is single-threaded
    return ++clock;
}

uint64_t Transform::worldChangeStamp() const {
    uint64_t s = localStamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->localStamp_);
    return s;
}

uint64_t Transform::changeStampBelow(const Transform* ancestor) const {
    uint64_t s = 0;
    for (const Transform* t = this; t && t != ancestor; t = t->parent_) s = std::max(s, t->localStamp_);
    return s;
}

// Must run before a part is stored and marked: it records the current stamp and drops all parts
// together when that stamp has changed.
bool Transform::cached(uint8_t part) const {
    const uint64_t now = worldChangeStamp();
    if (now != cacheStamp_) {
        cacheStamp_ = now;
        cachedParts_ = 0;
    }
    return (cachedParts_ & part) != 0;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    if (watchedBelow_) parent_->countWatched(-static_cast<int>(watchedBelow_));
    parent_ = nullptr;
    // Losing a parent need not change the highest stamp: with own stamp 5 and parent 3 it stays 5,
    // and localToWorld() would keep the old parent's matrix.
    touch();
}

bool Transform::setParent(Transform* parent, bool keepWorld) {
    // A destroyed object's memory goes at frame end: nothing may hang from it.
    if (owner_.destroyed() || (parent && parent->owner_.destroyed())) return false;
    // The walk starts at the new parent itself, so self-parenting is refused too. A cycle would
    // keep the parent walks from ending.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return false;
    if (parent == parent_) return true;
    // Read before detaching, since both depend on the old parent. Scale is not kept: a child of
    // scale 1 put under a parent of scale 2 doubles.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    owner_.beforeReparent();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (parent_ && watchedBelow_) parent_->countWatched(static_cast<int>(watchedBelow_));
    touch();
    if (keepWorld) setPositionAndRotation(wp, wr);
    owner_.afterReparent();
    return true;
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    if (cached(kWorldMatrix)) return worldMatrix_;
    glm::mat4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    worldMatrix_ = m;
    markCached(kWorldMatrix);
    return m;
}

// Points placed in an object's space one by one would each invert the same matrix.
glm::mat4 Transform::worldToLocal() const {
    if (cached(kWorldInverse)) return worldInverse_;
    const glm::mat4 inverse = glm::inverse(localToWorld());
    worldInverse_ = inverse;
    markCached(kWorldInverse);
    return inverse;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (cached(kWorldPosition)) return worldPosition_;
    // Going through the parent's matrix fills the parent's cache, which its other children then
    // share.
    worldPosition_ = glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
    markCached(kWorldPosition);
    return worldPosition_;
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (cached(kWorldRotation)) return worldRotation_;
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    worldRotation_ = q;
    markCached(kWorldRotation);
    return q;
}

// Multiplies per axis and ignores rotation, so it is exact only while no rotated child sits under
// an uneven scale.
glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (cached(kWorldScale)) return worldScale_;
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    worldScale_ = s;
    markCached(kWorldScale);
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    // Needs nonzero scales on the ancestors, or their matrix has no inverse.
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p;
    touch();
}

void Transform::setRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    touch();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::rotateLocal(const glm::vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axes; rotateWorld multiplies on the
    // left for world axes.
    localRotation_ = glm::normalize(localRotation_ *
                                    glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
    touch();
}

void Transform::rotateWorld(const glm::vec3& axis, float degrees) {
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // A quarter turn about y around the origin takes (1, 0, 0) to (0, 0, -1); the object then
    // turns by the same amount.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 d = target - position();
    if (glm::dot(d, d) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(d);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to the view direction the cross product vanishes, so world x stands in as
    // the right axis.
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of x, y and z, so local +z ends up facing the target.
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace hb
