#pragma once
#include <array>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

// What the rim and sticker models on a truck share: eleven items, each a list of objects
// (Ring_0 .. Ring_10; a list may be empty), restored from carID + the fitted-item word when
// the truck model is created.
class RingLists : public Component {
  public:
    static constexpr int kItems = 11;

    int carID = 0;
    std::vector<Ref<GameObject>> Ring_0, Ring_1, Ring_2, Ring_3, Ring_4, Ring_5, Ring_6, Ring_7,
        Ring_8, Ring_9, Ring_10;

    // Shows or hides every object of item `id`; any other id does nothing.
    void SetRing(int id, bool state);
    // Hides all eleven items, then shows item `id`.
    void fitItem(int id);
    // Fits the stored item; a stored id outside 0..10 is logged and the nearest one used.
    void restore();
    void awake() override { restore(); }

    virtual const char* ownedWord() const = 0;
    virtual const char* fittedWord() const = 0;

  protected:
    template <class C> static void describeLists(Schema<C>& s) {
        s.field("carID", &RingLists::carID);
        const char* names[kItems] = {"Ring_0", "Ring_1", "Ring_2", "Ring_3", "Ring_4", "Ring_5",
                                     "Ring_6", "Ring_7", "Ring_8", "Ring_9", "Ring_10"};
        for (int k = 0; k < kItems; ++k) s.field(names[k], members()[static_cast<size_t>(k)]);
    }

  private:
    using List = std::vector<Ref<GameObject>> RingLists::*;
    static const std::array<List, kItems>& members();
};

} // namespace hb
