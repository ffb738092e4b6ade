#pragma once
#include "economy/FuelSeller.hpp"

namespace hb {

// The fuel sales of a menu the scene shows, such as the out-of-fuel menu.
class fueloyun : public FuelSeller {
  public:
    static void describe(Schema<fueloyun>& s) { describeSeller(s); }

  protected:
    float middlePackage() const override { return 50.0f; }
};

} // namespace hb
