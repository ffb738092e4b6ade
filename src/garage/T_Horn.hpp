#pragma once
#include "core/prefs_keys.hpp"
#include "garage/fitted_part.hpp"

namespace hb {

// The horn models of one truck; item id = position in Horns.
class T_Horn : public FittedPart {
  public:
    std::vector<Ref<GameObject>> Horns;

    static void describe(Schema<T_Horn>& s);
    void SetHorn(int id, bool state) { fit(id, state); }

    const char* ownedWord() const override { return keys::Horn; }
    const char* fittedWord() const override { return keys::HornID; }
    std::vector<Ref<GameObject>>& items() override { return Horns; }
};

} // namespace hb
