#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// A volume in a yard: driving the truck into it opens the company menu.
class sirketsistem : public Component {
  public:
    Ref<GameObject> sirketalmenu;

    static void describe(Schema<sirketsistem>& s);
    void onTriggerEnter(Collider& other) override;
};

} // namespace hb
