/*
 * Applies the shared selection logic to exhausts: the base does the work and reaches the truck's
 * model component through fittedRef().
 */
#pragma once
#include "garage/T_Exhaust.hpp"
#include "garage/part_selection.hpp"

namespace hb {

class T_ExhaustSelection : public PartSelection<T_Exhaust, ItemType::Exhaust> {
  public:
    // Overwritten by the base at every lookup, so an assigned value does not last.
    Ref<T_Exhaust> exhausts;

    static void describe(Schema<T_ExhaustSelection>& s);
    void SelectExhaust(int id) { select(id); }

  protected:
    Ref<T_Exhaust>& fittedRef() override { return exhausts; }
    std::string name() const override { return "T_ExhaustSelection"; }
};

} // namespace hb
