/*
 * Applies the shared selection logic to rims, which the base fits with fitItem because each item
 * is a list.
 */
#pragma once
#include "garage/T_Teker.hpp"
#include "garage/part_selection.hpp"

namespace hb {

class T_TekerSelection : public PartSelection<T_Teker, ItemType::Teker> {
  public:
    // Refreshed by the base at every lookup.
    Ref<T_Teker> tekers;

    static void describe(Schema<T_TekerSelection>& s);
    void SelectRing(int id) { select(id); }

  protected:
    Ref<T_Teker>& fittedRef() override { return tekers; }
    std::string name() const override { return "T_TekerSelection"; }
};

} // namespace hb
