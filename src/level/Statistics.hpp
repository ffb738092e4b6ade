#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Label;
class Slider;

// The statistics screen: the player's totals as they stand when it is filled.
class Statistics : public Component {
  public:
    Ref<Label> TotalPassed;
    Ref<Label> TotalFailed;
    Ref<Label> PassedLevels;
    Ref<Label> TotalCollisions;
    Ref<Label> TotalScores;
    Ref<Label> levelXpTXT;
    Ref<Slider> levelXP;

    static void describe(Schema<Statistics>& s);
    void start() override;
    void LoadState();
};

} // namespace hb
