/*
 * Predicts where the rig's back corners will run in reverse and rebuilds that path as a flat mesh.
 * lateUpdate() shows or hides the lines object, takes the rig's dimensions from a cache, and
 * passes them with the current pose and steer angle to predictReverse(). The result stays in
 * tracks_ even when there is nothing to draw with; otherwise draw() turns it into quads. Rig
 * dimensions are measured in each vehicle's local space, while the tracks are in world x and z.
 */
#include "driving/ReverseGuideLines.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driving/InputSystem.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {

constexpr float kRollingBack = -0.3f; // m/s: rolling back counts as reversing
constexpr float kStep = 0.25f;        // metres between the points of a track

float averageZ(const std::vector<glm::vec3>& points, float fallback) {
    if (points.empty())
        return fallback;
    float sum = 0.0f;
    for (const glm::vec3& p : points)
        sum += p.z;
    return sum / static_cast<float>(points.size());
}

// The back end and the half width of the solid (non-trigger) boxes of an object and its
// children, in the object's own space.
void solidExtent(GameObject& root, float& backZ, float& halfWidth) {
    // With no solid box these starting values come back unchanged. measure() relies on that: its
    // tests for an overhang and for a positive width then both fail, and the shape keeps its
    // defaults.
    backZ = std::numeric_limits<float>::max();
    halfWidth = 0.0f;
    for (BoxCollider* box : root.getComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger)
            continue;
        // From the box's space to world and on to the root's space, so boxes on nested children
        // are all compared along the same axes.
        const glm::vec3 c =
            root.transform().inverseTransformPoint(box->transform().transformPoint(box->center));
        const glm::vec3 half = glm::abs(box->size * box->transform().lossyScale()) * 0.5f;
        backZ = std::min(backZ, c.z - half.z);
        // The width is measured from the root's centre line, so an off-centre box counts by its
        // farther side: centre x at -0.5 with a half size of 1 gives 1.5.
        halfWidth = std::max(halfWidth, std::fabs(c.x) + half.x);
    }
}

// Rear axle (average of the fixed wheels) and front axle (the steered ones), along z.
void axles(GameObject& root, const std::vector<Ref<WheelCollider>>& steered, float& front,
           float& rear) {
    std::vector<glm::vec3> f, r;
    for (WheelCollider* w : root.getComponentsInChildren<WheelCollider>()) {
        const glm::vec3 p = root.transform().inverseTransformPoint(w->transform().position());
        const bool isSteered =
            std::any_of(steered.begin(), steered.end(),
                        [w](const Ref<WheelCollider>& s) { return s.get() == w; });
        (isSteered ? f : r).push_back(p);
    }
    // Averaging puts a tandem at its midpoint: fixed wheels at z -1 and -2 give -1.5. With no
    // fixed wheels the axle is taken at the origin, and with no steered ones the front is set 4.5
    // ahead of the rear.
    rear = averageZ(r, 0.0f);
    front = averageZ(f, rear + 4.5f);
}

glm::vec2 ground(const glm::vec3& p) {
    return {p.x, p.z};
}

float headingOf(const Transform& t) {
    const glm::vec3 f = t.forward();
    // Heading in radians about the vertical: 0 along +z, growing towards +x, where it reaches a
    // quarter turn.
    return std::atan2(f.x, f.z);
}

} // namespace

void ReverseGuideLines::describe(Schema<ReverseGuideLines>& s) {
    s.field("lines", &ReverseGuideLines::lines)
        .field("vehicle", &ReverseGuideLines::vehicle)
        .field("length", &ReverseGuideLines::length)
        .field("lineWidth", &ReverseGuideLines::lineWidth)
        .field("markEvery", &ReverseGuideLines::markEvery)
        .field("lift", &ReverseGuideLines::lift);
}

VehicleController* ReverseGuideLines::findVehicle() {
    if (!vehicle)
        vehicle = Ref<VehicleController>(VehicleController::current());
    return vehicle.get();
}

bool ReverseGuideLines::reversing(VehicleController& v) {
    if (!input_)
        input_ = Ref<InputSystem>(gameObject().scene().findObjectOfType<InputSystem>());
    const InputSystem* in = input_.get();
    // One of the three signs is enough, so the lines also show without an InputSystem in the
    // scene, from throttle or rolling alone.
    return (in && in->reversing) || v.throttle() < 0.0f || v.forwardSpeed() < kRollingBack;
}

RigShape ReverseGuideLines::measure(VehicleController& v, Trailer* t) const {
    RigShape shape;
    GameObject& truck = v.gameObject();
    float front = 0.0f, rear = 0.0f, back = 0.0f, half = 0.0f;
    axles(truck, v.steeringWheels, front, rear);
    solidExtent(truck, back, half);
    // Kept at 1 or more, so wheels that lie close together or in an unexpected order never give a
    // zero or negative wheelbase.
    shape.wheelbase = std::max(1.0f, front - rear);
    if (back < rear)
        shape.rearOverhang = rear - back;
    if (half > 0.0f)
        shape.halfWidth = half;
    // Measured from the rear axle: positive when the hitch lies ahead of it, negative when behind.
    shape.hitchAhead = v.hitchPoint.z - rear;
    if (t) {
        GameObject& trailer = t->gameObject();
        float tf = 0.0f, tr = 0.0f;
        // The empty list means that none of the trailer's wheels counts as steered, so all of them
        // go into the rear average.
        axles(trailer, {}, tf, tr);
        // back and half are reused here; solidExtent() resets both first, so nothing of the
        // truck's extent leaks into the trailer's.
        solidExtent(trailer, back, half);
        shape.trailer = true;
        shape.trailerLength = std::max(1.0f, t->kingpin.z - tr);
        if (back < tr)
            shape.trailerOverhang = tr - back;
        // The wider of truck and trailer sets the spacing.
        if (half > 0.0f)
            shape.halfWidth = std::max(shape.halfWidth, half);
        shape.yawLimit = t->yawLimit;
    }
    return shape;
}

const ReverseGuideLines::MeasuredRig& ReverseGuideLines::measured(VehicleController& v,
                                                                  Trailer* t) {
    const uint64_t stamp = gameObject().scene().orderStamp();
    // Hitching, unhitching, a change of truck or a new scene stamp makes the cached shape stale.
    if (measured_.truck != &v || measured_.trailer != t || measured_.sceneStamp != stamp) {
        float front = 0.0f;
        measured_.truck = &v;
        measured_.trailer = t;
        measured_.sceneStamp = stamp;
        measured_.shape = measure(v, t);
        // RigShape doesn't carry the axle's own z, only distances from it, so it is found again
        // here for lateUpdate() to place the pose.
        axles(v.gameObject(), v.steeringWheels, front, measured_.rearAxle);
    }
    return measured_;
}

void ReverseGuideLines::lateUpdate() {
    VehicleController* v = findVehicle();
    showing_ = v && reversing(*v);
    if (GameObject* g = lines.get())
        g->setActive(showing_);
    if (!showing_)
        return;

    Trailer* t = v->trailer();
    const MeasuredRig& rig = measured(*v, t);
    const RigShape& shape = rig.shape;
    const float rear = rig.rearAxle;
    const Transform& body = v->transform();
    RigPose pose;
    // The pose is anchored at the rear axle on the centre line, the point from which the shape's
    // wheelbase, overhang and hitch distance are measured.
    pose.axle = ground(body.transformPoint({0.0f, 0.0f, rear}));
    pose.heading = headingOf(body);
    if (t)
        pose.hitchAngle = glm::radians(t->hitchAngle());
    tracks_ = predictReverse(shape, pose, v->steerAngle(), length, kStep);
    // The ribbons are only ever looked at: without GL there is nothing to build them for.
    const RenderSystem* rs = RenderSystem::find();
    if (!rs || !rs->hasGl())
        return;

    // The body's height stands in until a wheel reports contact; the first one that does sets one
    // height for the whole drawing.
    float groundY = body.position().y;
    WheelHit hit;
    for (WheelCollider* w : v->gameObject().getComponentsInChildren<WheelCollider>())
        if (w->getGroundHit(hit)) {
            groundY = hit.point.y;
            break;
        }
    draw(groundY + lift);
}

// Each track is a flat ribbon; the marks join the two tracks across.
void ReverseGuideLines::draw(float y) {
    GameObject* g = lines.get();
    MeshRenderer* r = g ? g->getComponent<MeshRenderer>() : nullptr;
    if (!r)
        return;
    const Transform& space = g->transform();
    MeshData mesh;
    auto quad = [&](glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        // Corners go round the outline as a0, a1, b1, b0, so the triangles 0-1-2 and 0-2-3 share
        // the diagonal a0 to b1. Points are given in world space and stored in the lines object's
        // own.
        for (glm::vec2 p : {a0, a1, b1, b0})
            mesh.positions.push_back(space.inverseTransformPoint({p.x, y, p.y}));
        // Wound both ways, so the ribbon shows whichever way the track runs.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            mesh.indices.push_back(base + i);
    };
    auto ribbon = [&](const std::vector<glm::vec2>& track) {
        for (size_t i = 1; i < track.size(); ++i) {
            const glm::vec2 d = track[i] - track[i - 1];
            const float len = glm::length(d);
            // Two equal points have no direction, and dividing by their distance would put invalid
            // numbers into the mesh.
            if (len <= 0.0f)
                continue;
            const glm::vec2 side = glm::vec2(-d.y, d.x) / len * (lineWidth * 0.5f);
            quad(track[i - 1] - side, track[i - 1] + side, track[i] - side, track[i] + side);
        }
    };
    ribbon(tracks_.left);
    ribbon(tracks_.right);
    const size_t n = std::min(tracks_.left.size(), tracks_.right.size());
    if (markEvery > 0.0f && n > 1) {
        // Spacing in points: 3 m at 0.25 m a step is 12, so marks fall on points 12, 24 and so on.
        // The minimum of 1 matters, as a step of 0 would never end the loop.
        const auto every = static_cast<size_t>(std::max(1.0f, std::round(markEvery / kStep)));
        for (size_t i = every; i < n; i += every) {
            const glm::vec2 a = tracks_.left[i], b = tracks_.right[i];
            const glm::vec2 d = b - a;
            const float len = glm::length(d);
            if (len <= 0.0f)
                continue;
            // d runs across from the left track to the right, so its perpendicular gives the mark
            // its thickness along the direction of travel.
            const glm::vec2 fwd = glm::vec2(-d.y, d.x) / len * (lineWidth * 0.5f);
            quad(a - fwd, a + fwd, b - fwd, b + fwd);
        }
    }
    r->setMeshData(mesh);
}

} // namespace hb
