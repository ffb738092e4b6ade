#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace hb {

// The rig as the guide lines see it, on the ground plane: x is world x, y is world z, and
// a heading of 0 faces +z, growing as the nose turns right (toward +x).
struct RigShape {
    float wheelbase = 4.5f;    // front axle to (the middle of) the rear axles
    float rearOverhang = 1.5f; // rear axle to the back end of the truck
    float halfWidth = 1.25f;
    bool trailer = false;
    float hitchAhead = 0.6f;    // fifth wheel ahead of the truck's rear axle
    float trailerLength = 8.0f; // kingpin to the trailer's axles
    float trailerOverhang = 2.5f;
    float yawLimit = 75.0f; // degrees the trailer may swing either side
};

struct RigPose {
    glm::vec2 axle{0.0f};    // the truck's rear axle
    float heading = 0.0f;    // radians
    float hitchAngle = 0.0f; // trailer heading minus truck heading, radians (right positive)
};

// The two tracks the back end sweeps when the rig reverses `length` metres with the front
// wheels held at `steerDegrees` (positive right): the back corners of the truck, or of the
// trailer when there is one, every `step` metres from where they stand now. A trailer that
// would fold past its yaw limit ends the tracks there.
struct GuideTracks {
    std::vector<glm::vec2> left;
    std::vector<glm::vec2> right;
    bool foldsUp = false; // the trailer reaches its limit within the length
};

GuideTracks predictReverse(const RigShape& shape, RigPose pose, float steerDegrees, float length,
                           float step = 0.25f);

} // namespace hb
