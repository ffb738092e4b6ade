#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

class Rigidbody;
class Trailer;

// The player's truck: engine, gearbox, brakes and steering over the raycast wheels of
// the Rigidbody on the same object, a fuel tank, and the fifth wheel a trailer hitches to.
//
// Input is recorded by setInput() (once a frame, from the driving controls) and acted on
// in the physics steps up to the end of the next frame; a frame without setInput leaves
// the truck without input from then on, so it never drives away when the controls go.
// Throttle +1 drives forward and -1 backwards; against the
// direction of travel it brakes first. With no throttle the truck coasts on engine drag
// and holds itself still once it has stopped. Steering -1..+1 is full lock left..right,
// reached at steerSpeed. The tunables below may be changed at any time (the upgrades do).
//
// Fuel, every physics step while useFuel is set: fuel -= rpm / 10000 * fuelConsumption * dt,
// kept within 0..fuelCapacity; an empty tank shows benzinmenu and stops the engine, again
// on every step while it stays empty.
class VehicleController : public Component {
  public:
    // Tunables.
    float enginePower = 250.0f;        // kW at the wheels
    float maxTractiveForce = 60000.0f; // N, what the driveline gives at low speed
    float maxSpeed = 60.0f;            // km/h forward
    float reverseSpeed = 12.0f;        // km/h
    float brakePower = 70000.0f;       // N over all wheels
    float handbrakePower = 60000.0f;   // N over the hand-braked wheels
    float engineBraking = 4000.0f;     // N when coasting
    float maxSteerAngle = 35.0f;       // degrees at the inner front wheel's partner
    float steerSpeed = 70.0f;          // degrees per second the wheels turn
    float idleRpm = 700.0f;
    float maxRpm = 2200.0f;
    int gears = 6;
    // Seconds for the pull to build from a quarter to full once the throttle goes on, as a
    // clutch lets in: a short press creeps. 0: full pull at once.
    float launchTime = 0.0f;
    // Share of enginePower and maxSpeed the engine is held to (a SpeedGovernor sets it):
    // lower, the truck keeps to walking pace where it has to, and an upgrade still shows.
    float governor = 1.0f;
    std::vector<Ref<WheelCollider>> steeringWheels;
    std::vector<Ref<WheelCollider>> drivenWheels;
    std::vector<Ref<WheelCollider>> handbrakeWheels;
    glm::vec3 hitchPoint{0.0f, 1.2f, -1.5f}; // fifth wheel, in the truck's space

    // Engine and fuel.
    bool engineRunning = true;
    float fuelInput = 1.0f; // the engine's fuel feed, 0 when stopped
    float engineRpm = 0.0f;
    bool useFuel = true;
    float fuel = 100.0f;
    float fuelCapacity = 100.0f;
    float fuelConsumption = 1.0f;
    Ref<GameObject> benzinmenu; // shown when the tank runs dry

    static void describe(Schema<VehicleController>& s);

    // The first shown vehicle of the running scene (the player's), or null.
    static VehicleController* current();

    void setInput(float throttle, float steer, bool handbrake);
    // Input that setInput cannot change until the next holdInput (the console's drive).
    void holdInput(float throttle, float steer, bool handbrake);
    float throttle() const { return throttle_; }
    float steer() const { return steerInput_; }
    bool handbrake() const { return handbrake_; }
    // Signed speed along the truck's forward axis, m/s.
    float forwardSpeed() const;
    // 0..1: how hard the brakes are applied this step (a hitched trailer brakes along).
    float brakeLevel() const { return brakeLevel_; }
    float steerAngle() const { return steerAngle_; }

    // Runs the engine one second from now; nothing if it runs already (or is starting).
    void startEngine();
    void engineOff();

    // Velocities zeroed, then placed; a hitched trailer keeps its place behind.
    void moveToPose(const glm::vec3& position, const glm::quat& rotation);
    // "AttachTrailer" with a trailer's object: hitches that trailer here.
    void AttachTrailer(Ref<GameObject> other);
    Trailer* trailer() const;
    Rigidbody* body() const;
    glm::vec3 hitchWorld() const;

    void onEnable() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    friend class Trailer;
    void drive(float dt);
    void burnFuel(float dt);
    void updateRpm(float speed, float dt);
    float launchPull(float throttle, float dt);
    Routine startLater();
    const std::vector<WheelCollider*>& allWheels() const;

    float throttle_ = 0.0f, steerInput_ = 0.0f;
    bool handbrake_ = false;
    bool held_ = false;
    uint64_t inputFrame_ = 0;
    float steerAngle_ = 0.0f;
    float pullTime_ = 0.0f; // how long the throttle has been on in one direction
    float pullSign_ = 0.0f;
    float brakeLevel_ = 0.0f;
    bool starting_ = false;
    Ref<Trailer> trailer_;
    mutable std::vector<WheelCollider*> wheels_; // refilled on every use
    struct WheelRole {
        bool driven = false, handbraked = false, steering = false;
    };
    std::vector<WheelRole> roles_; // of wheels_, refilled by every drive step
    mutable Ref<Rigidbody> body_;                // looked up again once it reads null
};

} // namespace hb
