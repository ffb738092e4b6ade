#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_lookup.hpp"

namespace hb {

class CameraMove;
class ChaseCamera;

// The camera-distance slider: sets how far the camera in use stands from the truck, and
// nothing else about it. The chase camera is held at `deger` metres every frame while it is
// in use (so the slider also wins over the longer distance a hitched trailer asks for); the
// orbit camera takes each new value once, within its own zoom range, and the player's pinch
// and scroll zoom on from there. Without any main camera it holds `kamera`, the chase camera
// found at start.
class kameraacisi : public Component {
  public:
    Ref<ChaseCamera> kamera;
    float deger = 8.0f;

    static void describe(Schema<kameraacisi>& s);
    void setvolume(float vol);

    void start() override;
    void update() override;

  private:
    bool changed_ = false;
    ComponentLookup<ChaseCamera> chase_; // on the camera in use
    ComponentLookup<CameraMove> orbit_;
};

} // namespace hb
