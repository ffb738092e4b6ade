#pragma once
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

// The entrance scene's start-up step: on a fresh (or erased) store it writes what a new
// player starts with, including `startingCoins`; after that it does nothing.
class FirstRunStep : public Component {
  public:
    int startingCoins = 0;

    static void describe(Schema<FirstRunStep>& s) {
        s.field("startingCoins", &FirstRunStep::startingCoins);
    }
    void awake() override;
};

} // namespace hb
