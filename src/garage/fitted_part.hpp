#pragma once
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

// What the exhaust, guard and horn models on a truck share: a list of item models of which
// at most one is shown, restored from carID + the fitted-item word when the truck model is
// created.
class FittedPart : public Component {
  public:
    int carID = 0;

    // Hides every item, then shows (state true) or hides the item `id`. An id outside the
    // list only hides them all.
    void fit(int id, bool state);
    // Fits the stored item; a stored id outside the list (an old or damaged save) is logged
    // and the nearest item is fitted instead.
    void restore();
    void awake() override { restore(); }

    virtual const char* ownedWord() const = 0;
    virtual const char* fittedWord() const = 0;
    virtual std::vector<Ref<GameObject>>& items() = 0;
    int itemCount() { return static_cast<int>(items().size()); }
};

} // namespace hb
