#pragma once
#include <string>

#include "platform/store/prefs_store.hpp"
#include "platform/store/prefs_key.hpp"
#include "garage/ItemType.hpp"
#include "garage/fitted_part.hpp"
#include "garage/ring_lists.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kit/garage/shop.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

// The garage menu side of one item family: prices on the item buttons, a lock on every
// item the truck on show does not own, fitting an owned item, and for one not owned a
// preview on the truck and the shop's window. `Part` is the family's model component on the
// truck; the one in the scene is the truck on show, looked up afresh on every use, and its
// carID decides both what is owned and where the choice is stored.
template <class Part, ItemType Family> class PartSelection : public Component {
  public:
    void start() override {
        tShop = Ref<Shop>(gameObject().scene().template findObjectOfType<Shop>());
        if (!tShop) {
            logLine(name() + ": no shop in this scene");
            return;
        }
        const int f = static_cast<int>(Family);
        for (int i = 0; i < tShop->labelCount(f); ++i)
            if (Label* l = tShop->priceLabel(f, i)) l->text = std::to_string(std::max(tShop->price(f, i), 0));
        UpdateLocks();
    }

    void UpdateLocks() {
        Part* part = lookUp();
        if (!part || !tShop) return;
        const int f = static_cast<int>(Family);
        for (int i = 0; i < tShop->itemCount(f); ++i) {
            GameObject* lock = tShop->lock(f, i);
            if (!lock) continue;
            lock->setActive(true);
            if (owned(*part, part->carID, i)) lock->setActive(false);
        }
    }

    void select(int id) {
        Part* part = lookUp();
        if (!part) return;
        if (!tShop) {
            logLine(name() + ": no shop in this scene");
            return;
        }
        const int car = part->carID;
        fitOne(*part, id);
        if (owned(*part, car, id)) {
            PrefsStore::Get().WriteInt(prefsKey(car, part->fittedWord()), id);
            tShop->showWindow(false);
        } else {
            tShop->offer(car, id, static_cast<int>(Family));
        }
    }

  protected:
    virtual Ref<Part>& fittedRef() = 0;
    virtual std::string name() const = 0;

    static bool owned(const Part& part, int car, int id) {
        return PrefsStore::Get().ReadInt(prefsKey(car, part.ownedWord(), id)) == 3;
    }

  private:
    Part* lookUp() {
        fittedRef() = Ref<Part>(gameObject().scene().template findObjectOfType<Part>());
        if (!fittedRef()) logLine(name() + ": no truck on show carries this family");
        return fittedRef().get();
    }
    static void fitOne(FittedPart& p, int id) { p.fit(id, true); }
    static void fitOne(RingLists& p, int id) { p.fitItem(id); }

    Ref<Shop> tShop;
};

} // namespace hb
