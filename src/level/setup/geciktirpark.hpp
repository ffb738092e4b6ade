#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// Picks one of the spawn places at random and, two seconds later, shows the parking place
// and moves `Vehicle` onto the chosen place. It runs when first enabled: at the level's
// start, or on the hitch when the scene leaves it disabled.
class geciktirpark : public Component {
  public:
    std::vector<Ref<GameObject>> Spawnyerler;
    Ref<GameObject> Vehicle;
    Ref<GameObject> parkyer;

    static void describe(Schema<geciktirpark>& s) {
        s.field("Spawnyerler", &geciktirpark::Spawnyerler)
            .field("Vehicle", &geciktirpark::Vehicle)
            .field("parkyer", &geciktirpark::parkyer);
    }
    void start() override;

  private:
    Routine place();
    MissingRefs missing_;
};

} // namespace hb
