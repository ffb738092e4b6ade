#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// Watches the hitch signal "hedefs": once the trailer is hitched it reveals the target
// place and clears the signal, so the place is revealed once per hitch.
class sistem : public Component {
  public:
    Ref<GameObject> hedefyeri;

    static void describe(Schema<sistem>& s) { s.field("hedefyeri", &sistem::hedefyeri); }
    void update() override;

  private:
    MissingRefs missing_;
};

} // namespace hb
