/*
 * Intersects segments with boxes by clipping them against one pair of parallel faces per axis,
 * measuring in fractions of the segment. rayBox gives the entry fraction and face normal and
 * leaves starts inside the box to fromInside; segmentMeetsAabb only answers yes or no.
 */
#include "platform/physics/ray_box.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb::detail {

namespace {

// With an inner half extent of 0.9, a start at x = 0.95 heading towards -x hits at once with
// normal (1, 0, 0). The margin must not exceed a half extent, since std::clamp needs ordered
// bounds.
std::optional<BoxRayHit> fromInside(const btVector3& from, const btVector3& dir,
                                    const btVector3& inner) {
    btVector3 nearest(std::clamp(from.x(), -inner.x(), inner.x()),
                      std::clamp(from.y(), -inner.y(), inner.y()),
                      std::clamp(from.z(), -inner.z(), inner.z()));
    btVector3 away = from - nearest;
    if (away.length2() == 0 || away.dot(dir) >= 0)
        return std::nullopt;
    return BoxRayHit{0, away.normalized()};
}

} // namespace

std::optional<BoxRayHit> rayBox(const btVector3& from, const btVector3& to, const btVector3& half,
                                btScalar margin) {
    // For half extents of 1, a segment from x = -3 to x = 1 enters at 0.5 and leaves at 1, so the
    // hit is at 0.5.
    const btVector3 dir = to - from;
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0) {
            if (!(std::abs(from[i]) < half[i]))
                return std::nullopt; // beside the slab or along its face
            continue;
        }
        const btScalar inv = 1 / dir[i];
        btScalar near = (-half[i] - from[i]) * inv;
        btScalar far = (half[i] - from[i]) * inv;
        if (near > far)
            std::swap(near, far);
        // On a tie the earlier axis keeps the normal.
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    if (!(enter < leave) || enter > 1 || leave <= 0)
        return std::nullopt;
    if (enter <= 0) {
        const btVector3 m(margin, margin, margin);
        return fromInside(from, dir, half - m);
    }
    // A positive enter was set by some axis, so axis is no longer -1 here.
    btVector3 normal(0, 0, 0);
    normal[axis] = dir[axis] > 0 ? -1 : 1;
    return BoxRayHit{enter, normal};
}

bool segmentMeetsAabb(const btVector3& from, const btVector3& dir, const btVector3& lo,
                      const btVector3& hi) {
    // Starting at 0 and 1 confines the test to the segment. Equal values still pass, so a box of
    // no thickness can be met.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0) {
            if (from[i] < lo[i] || from[i] > hi[i])
                return false;
            continue;
        }
        const btScalar inv = 1 / dir[i];
        btScalar a = (lo[i] - from[i]) * inv, b = (hi[i] - from[i]) * inv;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace hb::detail
