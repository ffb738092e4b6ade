#pragma once
#include <optional>

#include <LinearMath/btVector3.h>

namespace hb::detail {

struct BoxRayHit {
    btScalar fraction = 0; // along the segment, 0 at its start
    btVector3 normal;      // unit, in the box's frame, facing the ray's start
};

// The segment from `from` to `to` against a box centred in its own frame (both ends given
// in that frame), with half extents `half` of which `margin` is the rounding Bullet keeps
// inside them.
//
// Seen from outside, the box is the exact one: the first face the segment enters. A
// segment that only touches it (along a face, through an edge) misses, as Bullet's cast
// does. A segment starting inside is what Bullet's cast makes of it: from the inner box
// (the half extents less the margin) it misses, since nothing there is entered; from the
// rim around the inner box it hits at once if it heads inwards, facing away from the
// inner box.
std::optional<BoxRayHit> rayBox(const btVector3& from, const btVector3& to, const btVector3& half,
                                btScalar margin);

// Whether the segment from `from` along `dir` (to from + dir) meets the closed box from
// `lo` to `hi`, touching included: a cheap cull before an exact test, so it must not lose
// what a test rounded a little differently would keep.
bool segmentMeetsAabb(const btVector3& from, const btVector3& dir, const btVector3& lo,
                      const btVector3& hi);

} // namespace hb::detail
