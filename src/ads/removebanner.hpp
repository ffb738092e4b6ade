#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class banner;

// Hides the scene's banner. It looks once the first frame has ended, so that the banner
// has made its view whichever of the two starts first.
class removebanner : public Component {
  public:
    Ref<banner> bannerreklam;
    static void describe(Schema<removebanner>& s);
    void start() override;

  private:
    Routine hideBanner();
};

} // namespace hb
