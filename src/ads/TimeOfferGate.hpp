#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// Sits on the failure menu: the time offer is shown only when the clock, not the hits,
// failed the yard.
class TimeOfferGate : public Component {
  public:
    Ref<GameObject> offer;
    static void describe(Schema<TimeOfferGate>& s);
    void update() override;
};

} // namespace hb
