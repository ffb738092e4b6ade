#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// The four cargo trailer buttons: the choice is stored under "kargo" for the next levels.
class trailersec : public Component {
  public:
    static void describe(Schema<trailersec>& s);
    void kargobir() { choose(1); }
    void kargoiki() { choose(2); }
    void kargouc() { choose(3); }
    void kargodort() { choose(4); }

  private:
    static void choose(int cargo);
};

} // namespace hb
