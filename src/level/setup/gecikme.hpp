#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// Two seconds into the level, shows the cargo the player chose in the garage ("kargo"
// 1 to 4: bir, iki, uc, dort). 0 means no cargo; any other value shows none either and
// is logged.
class gecikme : public Component {
  public:
    Ref<GameObject> bir;
    Ref<GameObject> iki;
    Ref<GameObject> uc;
    Ref<GameObject> dort;

    static void describe(Schema<gecikme>& s) {
        s.field("bir", &gecikme::bir)
            .field("iki", &gecikme::iki)
            .field("uc", &gecikme::uc)
            .field("dort", &gecikme::dort);
    }
    void start() override;

  private:
    Routine showCargo();
    MissingRefs missing_;
};

} // namespace hb
