/*
 * Applies the shared selection logic to guards; the template's family code picks which shop prices
 * and locks are used.
 */
#pragma once
#include "garage/T_Guard.hpp"
#include "garage/part_selection.hpp"

namespace hb {

class T_GuardSelection : public PartSelection<T_Guard, ItemType::Guard> {
  public:
    // Refreshed by the base at every lookup.
    Ref<T_Guard> guards;

    static void describe(Schema<T_GuardSelection>& s);
    void SelectGuard(int id) { select(id); }

  protected:
    Ref<T_Guard>& fittedRef() override { return guards; }
    std::string name() const override { return "T_GuardSelection"; }
};

} // namespace hb
