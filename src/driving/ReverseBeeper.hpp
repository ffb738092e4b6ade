#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class AudioSource;
class VehicleController;

// The beeper a truck sounds while it rolls backwards (or is driven backwards), as yard
// rules ask of every reversing vehicle. Plays its source's clip on a loop while reversing.
class ReverseBeeper : public Component {
  public:
    Ref<VehicleController> vehicle; // empty: the scene's player truck
    Ref<AudioSource> source;        // empty: the AudioSource on this object

    static void describe(Schema<ReverseBeeper>& s);
    void update() override;
    void onDisable() override;

    bool beeping() const { return beeping_; }

  private:
    bool beeping_ = false;
};

} // namespace hb
