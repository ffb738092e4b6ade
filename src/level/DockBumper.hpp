#pragma once
#include <glm/vec3.hpp>

#include "platform/kit/sensors/obstacle_collision_counter.hpp"

namespace hb {

class Rigidbody;

// A loading dock's rubber bumper: where a truck backing up to the dock is meant to touch.
// Backing onto it is parking, not a hit, even a little briskly (a truck reaches 2 m/s in the
// first second of reverse); ramming it faster than `hardSpeed` (metres a second, towards it,
// about 11 km/h) is a hit like any other obstacle's.
class DockBumper : public ObstacleCollisionCounter {
  public:
    float hardSpeed = 3.0f;

    static void describe(Schema<DockBumper>& s) {
        CollisionCounter::describe(s);
        s.field("hardSpeed", &DockBumper::hardSpeed);
    }

    void fixedUpdate() override;
    void onCollisionEnter(Collision& collision) override;

  private:
    Ref<Rigidbody> truck_;
    // The truck's velocity before the step that brought it onto the bumper: after the step
    // the solver has already stopped it.
    glm::vec3 approach_{0.0f};
};

} // namespace hb
