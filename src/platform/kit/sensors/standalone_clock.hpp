#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/sensors/parking_judge.hpp"

namespace hb {

class Label;

// A level clock on the judge's object, for levels that time the run without the
// judge's own clock. Its label reads minutes + ":" + whole seconds ("4:07"). When it
// runs out it fails the level once, through the judge beside it, and stays at zero.
class StandaloneClock : public Component {
  public:
    Ref<Label> text;
    float seconds = 59.0f;
    float minutes = 0.0f;

    static void describe(Schema<StandaloneClock>& s);

    void start() override;
    void update() override;
    bool expired() const { return expired_; }

  private:
    Ref<ParkingJudge> judge_;
    bool expired_ = false;
    MissingRefs missing_;
};

} // namespace hb
