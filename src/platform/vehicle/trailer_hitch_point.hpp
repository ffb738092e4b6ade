#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Collider;

// A hitch volume (a trigger collider on the same object). When another hitch point that
// sits on a vehicle enters it, this point's root object is sent "AttachTrailer" with that
// vehicle's object; the trailer on the root, if any, hitches itself. Scene files call it
// "TrailerAttachPoint"; a game may extend it under that name: its onTriggerEnter does
// its own work and calls tryAttach.
class TrailerHitchPoint : public Component {
  public:
    static void describe(Schema<TrailerHitchPoint>&) {}

    void onTriggerEnter(Collider& other) override { tryAttach(other); }
    // Sends the message if `other` is a hitch point with a vehicle at or above it.
    bool tryAttach(Collider& other);
};

} // namespace hb
