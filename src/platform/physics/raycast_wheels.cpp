/*
 * Simulates a body's wheels in two halves around one physics step. update() casts a ray per wheel,
 * adds spring and drive forces to the body itself, and leaves two velocity rows per grounded wheel
 * in the tyre constraint for the solver to meet within the grip. measure() then turns the solved
 * velocities into slip and wheel rotation. It reads the frames_ that update() stored, so it must
 * follow update() in the same step.
 */
#include "platform/physics/raycast_wheels.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/tyre_constraint.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kDefaultFriction = 0.6f; // ground friction at which a tyre has its grip
constexpr float kBumpStopFactor = 10.0f;
constexpr float kHoldSpeed = 0.05f;    // m/s: a braked tyre slower than this takes hold
constexpr float kHoldSlack = 0.15f;    // m: pushed farther, it lets go and holds anew
constexpr float kHoldStiffness = 0.2f; // share of the drift taken back per step
} // namespace

// desc_ is declared ahead of the vectors sized from it, so it is already filled when its size is
// read. Index i means the same wheel in all of them.
WheelSet::WheelSet(BodyId body, std::vector<WheelDesc> wheels)
    : body_(body), desc_(std::move(wheels)), input_(desc_.size()), state_(desc_.size()),
      frames_(desc_.size()) {}

// Defined here because the header only declares TyreConstraint, and unique_ptr needs the full type
// to delete it.
WheelSet::~WheelSet() = default;

void WheelSet::setConstraint(std::unique_ptr<TyreConstraint> c) {
    constraint_ = std::move(c);
}

// Without this, the rows of the last update() would stay in the constraint.
void WheelSet::idle() {
    if (constraint_)
        constraint_->rows().clear();
}

int WheelSet::groundedCount() const {
    return static_cast<int>(std::count_if(state_.begin(), state_.end(),
                                          [](const WheelState& s) { return s.grounded; }));
}

Pose WheelSet::wheelLocalPose(size_t i) const {
    const WheelState& s = state_[i];
    glm::vec3 centre = desc_[i].position - glm::vec3(0, s.suspensionLength, 0);
    glm::quat steer = glm::angleAxis(input_[i].steerAngle, glm::vec3(0, 1, 0));
    glm::quat spin = glm::angleAxis(s.spinAngle, glm::vec3(1, 0, 0));
    // Spin about the axle comes first, then steering, so the axle turns with the steered wheel.
    return {centre, steer * spin};
}

void WheelSet::update(PhysicsWorld& world, float dt) {
    detail::BodyRec* rec = world.body(body_);
    if (!rec || !rec->rigid || !constraint_)
        return;
    btRigidBody& rb = *rec->rigid;
    auto& rows = constraint_->rows();
    rows.clear();
    const Pose pose = world.bodyPose(body_);
    const glm::vec3 up = pose.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 com = toGlm(rb.getCenterOfMassPosition());

    QueryFilter filter;
    filter.layerMask = rec->info.collideMask;
    filter.ignoreBody = body_;
    filter.ignoreBody2 = ignored_;

    rays_.resize(desc_.size());
    for (size_t i = 0; i < desc_.size(); ++i) {
        const glm::vec3 top = pose.apply(desc_[i].position);
        // The ray ends where the tyre's bottom is with the spring fully extended: 0.35 + 0.5 =
        // 0.85 m below the top with the default sizes.
        rays_[i] = {top, top - up * (desc_[i].suspensionRest + desc_[i].radius)};
    }
    world.raycastEach(rays_, filter, hits_);

    for (size_t i = 0; i < desc_.size(); ++i) {
        const WheelDesc& d = desc_[i];
        const WheelInput& in = input_[i];
        WheelState& st = state_[i];
        std::optional<RayHit>& hit = hits_[i];
        // A dot product of 0.2 is a slope of about 78 degrees, measured from the body's up axis
        // and not the world's.
        if (hit && glm::dot(hit->normal, up) < 0.2f)
            hit.reset(); // a wall, not ground
        // The state starts afresh each step; only rotation is carried over, and the hold further
        // down if its conditions still apply. A wheel that leaves the ground thus loses its
        // anchor.
        const WheelState before = st;
        st = WheelState{};
        st.spinAngle = before.spinAngle;
        st.rollSpeed = before.rollSpeed;
        if (!hit) {
            st.suspensionLength = d.suspensionRest;
            continue;
        }
        st.grounded = true;
        st.collider = hit->collider;
        st.groundBody = hit->body;
        st.point = hit->point;
        st.normal = hit->normal;
        // A hit closer than the radius counts as a fully compressed spring, not as a negative
        // length.
        st.suspensionLength = std::max(hit->distance - d.radius, 0.0f);

        const glm::vec3 n = hit->normal;
        const glm::vec3 groundVel = world.pointVelocity(hit->body, hit->point);
        const glm::vec3 rc = hit->point - com;
        const glm::vec3 pointVel = toGlm(rb.getVelocityInLocalPoint(toBt(rc)));
        // Positive while the body moves away from the ground, which lowers the force. Sinking at
        // 0.5 m/s adds 6000 N with the default damping.
        const float approach = glm::dot(pointVel - groundVel, n);
        const float compression = d.suspensionRest - st.suspensionLength;
        float force = d.stiffness * compression - d.damping * approach;
        // The stop adds to the spring. With the defaults, 0.30 m of compression gives 36000 N from
        // the spring and 10 * 120000 * 0.05 = 60000 N from the stop.
        if (compression > d.suspensionTravel)
            force += kBumpStopFactor * d.stiffness * (compression - d.suspensionTravel);
        // The ground can only push, so strong damping on rebound must not pull the body down.
        force = std::max(force, 0.0f);
        st.load = force;
        world.addForce(body_, n * force, hit->point);

        // Tyre frame on the ground plane.
        glm::vec3 heading =
            pose.rotation * glm::vec3(std::sin(in.steerAngle), 0.0f, std::cos(in.steerAngle));
        // Flattened onto the ground so that tyre forces have no part along the normal; the
        // fallback avoids normalizing a near-zero vector.
        glm::vec3 fwd = heading - n * glm::dot(heading, n);
        fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : pose.rotation * glm::vec3(0, 0, 1);
        const glm::vec3 side = glm::cross(n, fwd);
        // Tyre forces act between the ground and the centre of mass height, which tips
        // the body less than forces at the ground would.
        const glm::vec3 arm = rc + up * (glm::dot(com - hit->point, up) * (1.0f - d.rollInfluence));

        // Ground with friction 0.3 gives a ratio of 0.5 and so halves the grip.
        const float ground = world.colliderFriction(hit->collider) / kDefaultFriction;
        const float maxForce = std::max(d.grip * ground, 0.0f) * force;
        const float drive = std::clamp(in.driveForce, -maxForce, maxForce);
        // Drive beyond the grip becomes wheelspin: asking for 15000 N where 10000 N hold gives a
        // slip of 0.5.
        if (maxForce > 0.0f && std::abs(in.driveForce) > maxForce)
            st.forwardSlip =
                std::copysign((std::abs(in.driveForce) - maxForce) / maxForce, in.driveForce);
        if (drive != 0.0f)
            world.addForce(body_, fwd * drive, com + arm);
        frames_[i] = Frame{fwd, side, arm, groundVel, maxForce};

        // A braked tyre that has stopped keeps its spot; drifting from it is undone
        // a little every step.
        glm::vec3 drift(0.0f);
        if (in.brakeForce > 0.0f && drive == 0.0f &&
            world.bodyKind(hit->body) == BodyKind::Static) {
            glm::vec3 slide = pointVel - n * glm::dot(pointVel, n);
            // Low speed is needed only to begin a hold. After that the old anchor stays even if a
            // push moves the tyre faster, until the drift exceeds the slack.
            if (before.holding || glm::length(slide) < kHoldSpeed) {
                st.holding = true;
                st.anchor = before.holding ? before.anchor : hit->point;
                drift = hit->point - st.anchor;
                // Only drift within the ground plane counts; the spring handles the rest.
                drift -= n * glm::dot(drift, n);
                if (glm::length(drift) > kHoldSlack) {
                    st.anchor = hit->point;
                    drift = glm::vec3(0.0f);
                }
            }
        }
        auto row = [&](const glm::vec3& dir, float limit) {
            // The target velocity leads back to the anchor: 0.01 m of drift at a step of 1/60 s
            // asks for 0.2 * 0.01 * 60 = 0.12 m/s. dt must not be zero.
            float target = glm::dot(groundVel, dir) - kHoldStiffness * glm::dot(drift, dir) / dt;
            rows.push_back({toBt(dir), toBt(arm), target, limit});
        };
        const float resist =
            std::min(std::max(in.brakeForce, 0.0f) + d.rollingResistance * force, maxForce);
        // Row limits are impulses, hence force times dt.
        row(fwd, resist * dt);
        // Drive and side force share one friction circle: with 5000 N of grip and 3000 N of drive,
        // 4000 N are left to hold sideways.
        row(side, std::sqrt(std::max(maxForce * maxForce - drive * drive, 0.0f)) * dt);
    }
}

void WheelSet::measure(PhysicsWorld& world, float dt) {
    detail::BodyRec* rec = world.body(body_);
    if (!rec || !rec->rigid)
        return;
    const btRigidBody& rb = *rec->rigid;
    const glm::vec3 v = toGlm(rb.getLinearVelocity());
    const glm::vec3 w = toGlm(rb.getAngularVelocity());
    for (size_t i = 0; i < desc_.size(); ++i) {
        WheelState& st = state_[i];
        if (!st.grounded) {
            st.rollSpeed *= 0.98f; // a wheel in the air spins down
            st.spinAngle = std::fmod(st.spinAngle + st.rollSpeed / desc_[i].radius * dt, kTwoPi);
            continue;
        }
        const Frame& fr = frames_[i];
        // Taken at the same arm the tyre rows used, so the slip is what the solver could not
        // remove there.
        const glm::vec3 rel = v + glm::cross(w, fr.arm) - fr.groundVel;
        const float along = glm::dot(rel, fr.fwd);
        const float across = glm::dot(rel, fr.side);
        // The floor of 1 m/s keeps slip from blowing up near standstill: 0.1 m/s across at 0.2 m/s
        // along gives 0.1, not 0.5.
        const float scale = std::max(std::abs(along), 1.0f);
        st.sidewaysSlip = across / scale;
        // A brake stronger than the grip locks the wheel; it then slides instead of rolling.
        const bool locked = input_[i].brakeForce >= fr.maxForce && std::abs(along) > 0.05f;
        // When not locked, the wheelspin value from update() stays.
        if (locked)
            st.forwardSlip = along / scale;
        st.rollSpeed = locked ? 0.0f : along;
        // Wrapping keeps the angle small, so float precision does not fade on long drives.
        st.spinAngle = std::fmod(st.spinAngle + st.rollSpeed / desc_[i].radius * dt, kTwoPi);
    }
}

} // namespace hb
