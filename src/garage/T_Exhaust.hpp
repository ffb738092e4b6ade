#pragma once
#include "core/prefs_keys.hpp"
#include "garage/fitted_part.hpp"

namespace hb {

// The exhaust models of one truck; item id = position in Exhausts.
class T_Exhaust : public FittedPart {
  public:
    std::vector<Ref<GameObject>> Exhausts;

    static void describe(Schema<T_Exhaust>& s);
    void SetExhaust(int id, bool state) { fit(id, state); }

    const char* ownedWord() const override { return keys::Exhaust; }
    const char* fittedWord() const override { return keys::ExhaustID; }
    std::vector<Ref<GameObject>>& items() override { return Exhausts; }
};

} // namespace hb
