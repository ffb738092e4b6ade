#pragma once
#include "core/prefs_keys.hpp"
#include "garage/ring_lists.hpp"

namespace hb {

// The rims of one truck: item k is the list Ring_k.
class T_Teker : public RingLists {
  public:
    static void describe(Schema<T_Teker>& s) { describeLists(s); }
    const char* ownedWord() const override { return keys::Rings; }
    const char* fittedWord() const override { return keys::RingIDteker; }
};

} // namespace hb
