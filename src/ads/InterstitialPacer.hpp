#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class ReklamInterstitial;

// Shows an interstitial now and then between yards: on every `every`-th start of its
// scene in one run of the game, never on the first.
class InterstitialPacer : public Component {
  public:
    Ref<ReklamInterstitial> interstitial;
    int every = 3;
    static void describe(Schema<InterstitialPacer>& s);
    void start() override;
    // Scene starts counted so far in this run (this engine).
    static int starts();
};

} // namespace hb
