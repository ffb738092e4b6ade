// What the truck does with its input in each physics step.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
constexpr float kHoldSpeed = 0.3f;    // m/s: below this with no throttle the truck holds
constexpr float kAgainstSpeed = 0.5f; // m/s: throttle against travel brakes above this
constexpr float kKmh = 1.0f / 3.6f;
constexpr float kLaunchShare = 0.25f; // of the pull, the moment the throttle goes on

// A governor share that a broken value cannot turn into no engine (or NaN) at all.
float governed(float share) {
    return std::isfinite(share) ? std::clamp(share, 0.05f, 1.0f) : 1.0f;
}

bool contains(const std::vector<Ref<WheelCollider>>& list, const WheelCollider* w) {
    for (const auto& r : list)
        if (r.get() == w)
            return true;
    return false;
}
} // namespace

void VehicleController::drive(float dt) {
    Rigidbody* rb = body();
    if (!rb || !rb->inWorld())
        return;
    const float speed = forwardSpeed();
    const float t = throttle_;
    const bool running = engineRunning && fuelInput > 0.0f;
    updateRpm(speed, dt);

    float driveForce = 0.0f, brake = 0.0f;
    const bool against =
        (t > 0.0f && speed < -kAgainstSpeed) || (t < 0.0f && speed > kAgainstSpeed);
    const float pull = launchPull(against ? 0.0f : t, dt);
    if (against) {
        brake = std::abs(t) * brakePower;
    } else if (t != 0.0f) {
        if (running) {
            const float share = governed(governor);
            const float limit = (t > 0.0f ? maxSpeed * share : reverseSpeed) * kKmh;
            const float v = std::abs(speed);
            const float power = enginePower * share * 1000.0f;
            float force = std::min(power / std::max(v, 1.0f), maxTractiveForce) * pull;
            // The governor eases off just below the limit.
            force *= std::clamp((limit - v) / std::max(0.03f * limit, 0.1f), 0.0f, 1.0f);
            driveForce = std::copysign(force * std::abs(t) * std::min(fuelInput, 1.0f), t);
        }
    } else {
        brake = std::abs(speed) < kHoldSpeed ? brakePower : engineBraking;
    }
    if (handbrake_)
        driveForce = 0.0f;
    brakeLevel_ = brakePower > 0.0f ? std::min(brake / brakePower, 1.0f) : 0.0f;

    const float target = steerInput_ * maxSteerAngle;
    const float turn = steerSpeed * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -turn, turn);

    const std::vector<WheelCollider*>& wheels = allWheels();
    if (wheels.empty())
        return;
    // Each list is searched once per wheel: every lookup in one goes through the object table.
    roles_.resize(wheels.size());
    int driven = 0, handbraked = 0;
    float rearZ = 0.0f;
    int rear = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        WheelRole& role = roles_[i];
        role = {contains(drivenWheels, w), contains(handbrakeWheels, w),
                contains(steeringWheels, w)};
        driven += role.driven;
        handbraked += role.handbraked;
        if (!role.steering) {
            rearZ += w->positionInBody().z;
            ++rear;
        }
    }
    if (rear > 0)
        rearZ /= static_cast<float>(rear);

    // Ackermann: every steered wheel points along its circle about one centre on the line
    // of the fixed wheels; steerAngle_ is the angle at the truck's centre line.
    const float angle = glm::radians(steerAngle_);
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        const WheelRole& role = roles_[i];
        w->motorForce = role.driven && driven > 0 ? driveForce / driven : 0.0f;
        w->brakeForce = brake / static_cast<float>(wheels.size());
        if (handbrake_ && role.handbraked && handbraked > 0)
            w->brakeForce += handbrakePower / handbraked;
        if (!role.steering) {
            w->steerAngle = 0.0f;
            continue;
        }
        glm::vec3 local = w->positionInBody();
        float base = local.z - rearZ;
        if (std::abs(angle) < 1e-4f || std::abs(base) < 0.1f) {
            w->steerAngle = steerAngle_;
            continue;
        }
        float radius = base / std::tan(std::abs(angle)); // centre line to the turn's centre
        float side = angle > 0.0f ? radius - local.x : radius + local.x;
        w->steerAngle = std::copysign(glm::degrees(std::atan2(base, side)), angle);
    }
}

float VehicleController::launchPull(float throttle, float dt) {
    const float sign = throttle > 0.0f ? 1.0f : throttle < 0.0f ? -1.0f : 0.0f;
    if (sign != pullSign_)
        pullTime_ = 0.0f;
    pullSign_ = sign;
    if (sign == 0.0f || !(launchTime > 0.0f)) // NaN as well: no launch at all
        return 1.0f;
    pullTime_ = std::min(pullTime_ + dt, launchTime);
    return kLaunchShare + (1.0f - kLaunchShare) * pullTime_ / launchTime;
}

void VehicleController::updateRpm(float speed, float dt) {
    if (!engineRunning || fuelInput <= 0.0f) {
        engineRpm = 0.0f;
        return;
    }
    const float top = (speed >= 0.0f ? maxSpeed * governed(governor) : reverseSpeed) * kKmh;
    const int g = speed >= 0.0f ? std::max(gears, 1) : 1;
    const float sweep = std::clamp(std::abs(speed) / std::max(top, 0.1f), 0.0f, 1.0f) * g;
    const float within = sweep - std::min(std::floor(sweep), static_cast<float>(g - 1));
    float target = idleRpm + (maxRpm - idleRpm) * std::clamp(within, 0.0f, 1.0f);
    // Pulling away, the engine revs before the clutch bites.
    if (std::abs(speed) < 1.0f)
        target = std::max(target, idleRpm + (maxRpm - idleRpm) * 0.45f * std::abs(throttle_));
    engineRpm += (target - engineRpm) * std::min(1.0f, 6.0f * dt);
}

} // namespace hb
