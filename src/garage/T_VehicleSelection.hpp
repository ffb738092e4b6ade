#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class VehicleSelector;

// The game's buttons beside the kit's truck list: Select takes the truck on show into the
// modification menu (owned trucks only), hoems goes back to the main menu.
class T_VehicleSelection : public Component {
  public:
    Ref<VehicleSelector> selector; // empty: the one in the scene
    Ref<GameObject> modsec;        // the modification menu
    Ref<GameObject> bir, iki, uc, dort; // garage panels hidden by Select
    Ref<GameObject> bes;                // shown by Select

    static void describe(Schema<T_VehicleSelection>& s);
    void Select();
    void hoems();
};

} // namespace hb
