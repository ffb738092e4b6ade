#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Collider;

// A hitch volume. When another hitch volume that sits on a vehicle touches this one, the
// root of this one (the trailer) is asked to attach itself to that vehicle.
class baglama : public Component {
  public:
    static void describe(Schema<baglama>&) {}
    void onTriggerEnter(Collider& other) override;
};

} // namespace hb
