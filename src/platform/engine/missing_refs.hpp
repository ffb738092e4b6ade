#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

// A field and its name as written, for calls that report the field by name:
// show(HB_FIELD(FinishMenu), true) passes FinishMenu and "FinishMenu", so the name in a
// fault line cannot drift from the field.
#define HB_FIELD(field) field, #field

namespace hb {

// Scene references a component needs at run time. An empty one is a scene fault: it is
// logged once per field ("ParkingManager on Manager: FinishMenu is not set") and the
// step that needed it is skipped, so a half-built scene never crashes the game.
class MissingRefs {
  public:
    template <class T> T* need(const Ref<T>& ref, const Component& owner, const char* field) {
        if (T* target = ref.get())
            return target;
        report(owner, field);
        return nullptr;
    }
    template <class T> T* need(T* target, const Component& owner, const char* field) {
        if (!target)
            report(owner, field);
        return target;
    }
    // The same with the field and its name side by side: need(*this, HB_FIELD(FinishMenu)).
    template <class T> T* need(const Component& owner, const Ref<T>& ref, const char* field) {
        return need(ref, owner, field);
    }
    // "<field> is not set", once.
    void report(const Component& owner, const std::string& field);
    // Any other scene fault, once: "ObstacleCollisionCounter on Cone1: <fault>".
    void fault(const Component& owner, const std::string& fault);

  private:
    std::vector<std::string> reported_;
};

} // namespace hb
