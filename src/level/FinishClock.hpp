#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// The times on the finish card. A yard with a clock keeps what the judge writes there (the
// time left, and the best time left); a yard without one has no time left to show, so the
// card shows the time the yard took instead and no best. It sits on an object shown for
// the whole yard, counting from its start, and takes the time when the card comes up.
class FinishClock : public Component {
  public:
    Ref<GameObject> card;
    Ref<Label> currentCaption; // "TIME LEFT" or "TIME TAKEN"
    Ref<Label> current;
    Ref<Label> bestCaption;
    Ref<Label> best;

    static void describe(Schema<FinishClock>& s);
    void start() override;
    void lateUpdate() override;

  private:
    void fill();
    double started_ = 0.0;
    double taken_ = 0.0;
    bool cardShown_ = false;
};

} // namespace hb
