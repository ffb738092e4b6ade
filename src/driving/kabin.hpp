#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class VehicleController;

// Stepping out of the cab to walk round the truck, and back in. Out, the driver (an
// object with CharacterControl and its own camera) stands by the driver's door and the
// truck is held on its hand brake with the driving controls put away; back in, the
// driver must be within `uzaklik` metres of the truck. `key` does either.
class kabin : public Component {
  public:
    Ref<GameObject> surucu;     // the driver on foot, hidden while driving
    Ref<GameObject> kontroller; // the on-screen driving controls
    Ref<GameObject> inButon;    // shown while driving: step out
    Ref<GameObject> binButon;   // shown while walking: get back in
    float uzaklik = 6.0f;
    std::string key = "F";

    static void describe(Schema<kabin>& s);

    void start() override;
    void update() override;
    void in();
    void bin();

    bool walking() const { return walking_; }

  private:
    void setDriving(bool driving);
    static void show(const Ref<GameObject>& g, bool on);
    VehicleController* truck();
    bool walking_ = false;
    MissingRefs missing_;
};

} // namespace hb
