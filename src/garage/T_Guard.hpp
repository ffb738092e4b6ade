#pragma once
#include "core/prefs_keys.hpp"
#include "garage/fitted_part.hpp"

namespace hb {

// The guard models of one truck; item id = position in Guards.
class T_Guard : public FittedPart {
  public:
    std::vector<Ref<GameObject>> Guards;

    static void describe(Schema<T_Guard>& s);
    void SetGuard(int id, bool state) { fit(id, state); }

    const char* ownedWord() const override { return keys::Guard; }
    const char* fittedWord() const override { return keys::GuardID; }
    std::vector<Ref<GameObject>>& items() override { return Guards; }
};

} // namespace hb
