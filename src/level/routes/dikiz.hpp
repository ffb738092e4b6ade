#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// The rear-view display's on and off buttons. The display is the scene's own, or the
// shown object tagged "dikiz" found four seconds after the scene starts.
class dikiz : public Component {
  public:
    Ref<GameObject> respawns;

    static void describe(Schema<dikiz>& s);

    void start() override;
    void ac();
    void kapat();
    void guncelle();

  private:
    Routine lookUp();
};

} // namespace hb
