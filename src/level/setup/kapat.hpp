#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// Hides the target marker when the level starts; the hitch reveals the target place.
class kapat : public Component {
  public:
    Ref<GameObject> hedef;

    static void describe(Schema<kapat>& s) { s.field("hedef", &kapat::hedef); }
    void awake() override;

  private:
    MissingRefs missing_;
};

} // namespace hb
