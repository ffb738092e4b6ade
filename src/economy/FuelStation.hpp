#pragma once
#include "economy/FuelSeller.hpp"

namespace hb {

// A fuel station on the road: its menu shows while anything stands in its zone.
class FuelStation : public FuelSeller {
  public:
    static void describe(Schema<FuelStation>& s) { describeSeller(s); }

  protected:
    float middlePackage() const override { return 100.0f; }
    void zoneEntered() override;
    void zoneEmptied() override;
};

} // namespace hb
