#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/cameras/camera_switcher.hpp"

namespace hb {

class Collider;

// The trailer area: while the truck is in this volume the scene's camera switcher holds a
// fixed camera and the player cannot change it. The first entry also reveals the route
// of checkpoints and removes the guidance arrow for good. Anywhere else that camera, which
// stands by the area, shows nothing of the truck: the player's switching passes over it, and
// a choice of it stored from an earlier run falls back to the scene's first camera.
class TrailerCamera : public Component {
  private:
    Ref<CameraSwitcher> manager;

  public:
    int cameraIndex = 0;
    Ref<GameObject> helpArrow;
    Ref<GameObject> checkPoints;

    static void describe(Schema<TrailerCamera>& s);

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool truckInside() const { return inside_ > 0; }
    CameraSwitcher* switcher() const { return manager.get(); }

  private:
    static bool fromTruck(Collider& other);
    // The truck brings several colliders; it is in the area while any of them is.
    int inside_ = 0;
    int lastIndex_ = -1; // the switcher's camera on the frame before
    MissingRefs missing_;
};

} // namespace hb
