#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/services/adverts/advert_service.hpp"

namespace hb {

// A banner advert at the top centre of the screen, loaded when the scene starts and
// gone with this component.
class banner : public Component {
  public:
    bool reklamDurumu = false;
    AdvertId reklamObjesi = 0;
    static void describe(Schema<banner>& s);

    void start() override;
    void onDestroy() override;
    void bannerkapat();
    void bannerac();
};

} // namespace hb
