#include "driving/reverse_path.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hb {

namespace {

glm::vec2 forwardOf(float heading) {
    return {std::sin(heading), std::cos(heading)};
}
glm::vec2 rightOf(float heading) {
    return {std::cos(heading), -std::sin(heading)};
}

void addCorners(GuideTracks& out, glm::vec2 axle, float heading, float overhang, float halfWidth) {
    const glm::vec2 back = axle - forwardOf(heading) * overhang;
    out.left.push_back(back - rightOf(heading) * halfWidth);
    out.right.push_back(back + rightOf(heading) * halfWidth);
}

} // namespace

// Plain kinematics without slip: the truck's rear axle moves along its heading and turns
// at tan(steer) / wheelbase per metre; the trailer's axles move only along the trailer,
// so it turns by the sideways speed of the kingpin over the trailer's length.
GuideTracks predictReverse(const RigShape& shape, RigPose pose, float steerDegrees, float length,
                           float step) {
    GuideTracks out;
    const float turnPerMetre = std::tan(glm::radians(steerDegrees)) / shape.wheelbase;
    const float limit = glm::radians(shape.yawLimit);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0;; ++i) {
        const float trailerHeading = pose.heading + pose.hitchAngle;
        if (shape.trailer) {
            const glm::vec2 kingpin = pose.axle + forwardOf(pose.heading) * shape.hitchAhead;
            const glm::vec2 trailerAxle = kingpin - forwardOf(trailerHeading) * shape.trailerLength;
            addCorners(out, trailerAxle, trailerHeading, shape.trailerOverhang, shape.halfWidth);
        } else {
            addCorners(out, pose.axle, pose.heading, shape.rearOverhang, shape.halfWidth);
        }
        if (i == steps)
            break;

        const float v = -step; // metres moved along the truck's heading this step
        const float turn = v * turnPerMetre;
        if (shape.trailer) {
            const glm::vec2 kingpinMove =
                forwardOf(pose.heading) * v + rightOf(pose.heading) * (shape.hitchAhead * turn);
            const float trailerTurn =
                glm::dot(kingpinMove, rightOf(trailerHeading)) / shape.trailerLength;
            pose.hitchAngle += trailerTurn - turn;
        }
        pose.axle += forwardOf(pose.heading + turn * 0.5f) * v;
        pose.heading += turn;
        if (shape.trailer && std::fabs(pose.hitchAngle) >= limit) {
            out.foldsUp = true;
            break;
        }
    }
    return out;
}

} // namespace hb
