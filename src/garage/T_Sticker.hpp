#pragma once
#include "core/prefs_keys.hpp"
#include "garage/ring_lists.hpp"

namespace hb {

// The stickers of one truck: item k is the list Ring_k.
class T_Sticker : public RingLists {
  public:
    static void describe(Schema<T_Sticker>& s) { describeLists(s); }
    const char* ownedWord() const override { return keys::Ringsticker; }
    const char* fittedWord() const override { return keys::RingIDsticker; }
};

} // namespace hb
