#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/physics/physics_types.hpp"

namespace hb {

class Rigidbody;
class VehicleController;
class WheelCollider;

// A semi-trailer on its own wheels (those below it, of the Rigidbody on its object). It
// hitches to a vehicle when it receives "AttachTrailer" with that vehicle's object: the
// kingpin is brought onto the vehicle's fifth wheel and held there by a joint that lets
// the trailer swing up to yawLimit either side, so that a jack-knife stops short of the
// cab. Hitched, its brakes follow the vehicle's; parked, they hold it still. The game
// extends it through attached() and detached().
class Trailer : public Component {
  public:
    glm::vec3 kingpin{0.0f, 1.2f, 4.8f}; // in the trailer's space
    float yawLimit = 75.0f;              // degrees
    float pitchLimit = 12.0f;
    float rollLimit = 4.0f;
    float brakePower = 45000.0f;   // N over all its wheels at full braking
    float parkingBrake = 45000.0f; // N over all its wheels while unhitched
    float attachDistance = 1.5f;   // kingpin farther than this from the fifth wheel: no hitch

    static void describe(Schema<Trailer>& s) { describeAs(s); }
    // The same fields, handlers and messages for a class that extends the trailer.
    template <class C> static void describeAs(Schema<C>& s) {
        s.field("kingpin", &Trailer::kingpin)
            .field("yawLimit", &Trailer::yawLimit)
            .field("pitchLimit", &Trailer::pitchLimit)
            .field("rollLimit", &Trailer::rollLimit)
            .field("brakePower", &Trailer::brakePower)
            .field("parkingBrake", &Trailer::parkingBrake)
            .field("attachDistance", &Trailer::attachDistance);
        s.handler("detach", &Trailer::detach);
        s.message("AttachTrailer", &Trailer::AttachTrailer);
    }

    void AttachTrailer(Ref<GameObject> vehicle);
    // True when hitched to `vehicle` (already, or now).
    bool attachTo(VehicleController& vehicle);
    void detach();
    bool attached() const;
    VehicleController* vehicle() const;
    Rigidbody* body() const;
    glm::vec3 kingpinWorld() const;
    // Relative heading to the vehicle, degrees (positive: the trailer turned right).
    float hitchAngle() const;
    // Moves the trailer there at rest; a hitched vehicle comes along in front of it.
    void moveToPose(const glm::vec3& position, const glm::quat& rotation);

    void fixedUpdate() override;
    void onDisable() override;

  protected:
    // After every "AttachTrailer" that leaves it hitched (also when it already was).
    virtual void attached(VehicleController&) {}
    // After it let go of its vehicle.
    virtual void detached() {}

  private:
    bool jointAlive() const;
    Ref<VehicleController> vehicle_;
    mutable Ref<Rigidbody> body_; // looked up again once it reads null
    std::vector<WheelCollider*> wheels_;
    JointId joint_;
    uint32_t jointGeneration_ = 0;
};

} // namespace hb
