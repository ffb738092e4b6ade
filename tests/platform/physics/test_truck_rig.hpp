#pragma once
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_wheels.hpp"

namespace hb::test {

// A bare rigid truck on four raycast wheels, made only of world calls: 8 t, 2.5 x 8 m,
// wheelbase 4.5 m. Wheels 0, 1 steer (front left, right); 2, 3 drive (rear).
struct TruckRig {
    BodyId body;
    WheelSet* wheels = nullptr;

    TruckRig(PhysicsWorld& w, glm::vec3 at, float yawRadians = 0.0f) {
        BodyDesc d;
        d.kind = BodyKind::Dynamic;
        d.mass = 8000;
        d.canSleep = false;
        d.automaticCentreOfMass = false;
        d.centreOfMass = {0, -0.2f, 0};
        d.pose.position = at;
        d.pose.rotation = glm::angleAxis(yawRadians, glm::vec3(0, 1, 0));
        body = w.createBody(d);
        ColliderDesc hull;
        hull.shape = ShapeDesc::box({2.5f, 1.2f, 8.0f});
        hull.local.position = {0, 0.4f, 0};
        w.addCollider(body, hull);
        std::vector<WheelDesc> ws;
        for (float z : {2.25f, -2.25f})
            for (float x : {-1.05f, 1.05f}) {
                WheelDesc wd;
                wd.position = {x, -0.2f, z};
                wd.radius = 0.5f;
                wd.suspensionRest = 0.45f;
                wd.suspensionTravel = 0.25f;
                wd.stiffness = 200000.0f;
                wd.damping = 25000.0f;
                ws.push_back(wd);
            }
        wheels = w.attachWheels(body, ws);
    }
    void drive(float force) { wheels->input(2).driveForce = wheels->input(3).driveForce = force; }
    void steer(float radians) {
        wheels->input(0).steerAngle = wheels->input(1).steerAngle = radians;
    }
    void brake(float force) {
        for (size_t i = 0; i < 4; ++i)
            wheels->input(i).brakeForce = force;
    }
};

} // namespace hb::test

#include "platform/physics/hitch_joint.hpp"

namespace hb::test {

// A 6 t, 12 m semi-trailer on one axle, its kingpin 1.2 m behind the nose, resting its
// nose on the truck's fifth wheel (1.0 m ahead of the truck's rear axle).
struct TrailerRig {
    BodyId body;
    WheelSet* wheels = nullptr;
    static constexpr float kKingpinZ = 4.8f; // in the trailer's frame (nose at +6)

    TrailerRig(PhysicsWorld& w, glm::vec3 kingpinAt) {
        BodyDesc d;
        d.kind = BodyKind::Dynamic;
        d.mass = 6000;
        d.canSleep = false;
        d.automaticCentreOfMass = false;
        d.centreOfMass = {0, -0.3f, -1.0f};
        d.pose.position = kingpinAt - glm::vec3(0, 0, kKingpinZ);
        body = w.createBody(d);
        ColliderDesc box;
        box.shape = ShapeDesc::box({2.55f, 2.6f, 12.0f});
        box.local.position = {0, 1.3f, 0};
        w.addCollider(body, box);
        std::vector<WheelDesc> ws;
        for (float x : {-1.05f, 1.05f}) {
            WheelDesc wd;
            wd.position = {x, -0.1f, -4.0f};
            wd.radius = 0.5f;
            wd.suspensionRest = 0.55f;
            wd.stiffness = 200000.0f;
            wd.damping = 25000.0f;
            ws.push_back(wd);
        }
        wheels = w.attachWheels(body, ws);
    }
};

inline JointId hitch(PhysicsWorld& w, const TruckRig& truck, const TrailerRig& trailer) {
    HitchDesc h;
    h.a = truck.body;
    h.anchorA = {0, 0.3f, -1.25f};
    h.b = trailer.body;
    h.anchorB = {0, 0.0f, TrailerRig::kKingpinZ};
    h.yawLimit = 75.0f;
    return w.createHitch(h);
}

} // namespace hb::test
