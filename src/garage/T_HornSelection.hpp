/*
 * Applies the shared selection logic to horns; name() only labels the base's log lines.
 */
#pragma once
#include "garage/T_Horn.hpp"
#include "garage/part_selection.hpp"

namespace hb {

class T_HornSelection : public PartSelection<T_Horn, ItemType::Horn> {
  public:
    // Replaced through fittedRef() whenever the base looks up the truck on show.
    Ref<T_Horn> horns;

    static void describe(Schema<T_HornSelection>& s);
    void SelectHorn(int id) { select(id); }

  protected:
    Ref<T_Horn>& fittedRef() override { return horns; }
    std::string name() const override { return "T_HornSelection"; }
};

} // namespace hb
