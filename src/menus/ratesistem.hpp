#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The "rate us" panel, shown until the player has taken the rating step once.
class ratesistem : public Component {
  public:
    Ref<GameObject> ratepanel;

    static void describe(Schema<ratesistem>& s);
    void start() override;
    void ratekaydet();
};

} // namespace hb
