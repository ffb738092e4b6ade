#pragma once
#include <string>

#include "platform/engine/game_object.hpp"

namespace hb {

// Which end of the bay a front/back sensor watches.
enum class TriggerType { Front = 0, Back = 1 };

namespace fields {
// "Front" or "Back" (0 and 1 are accepted too); anything else is a scene fault.
TriggerType triggerTypeFromText(const std::string& text);
TriggerType triggerTypeFromJson(const nlohmann::json& j);
} // namespace fields

template <> struct FieldTraits<TriggerType> {
    static const char* name() { return "TriggerType"; }
    static void fromJson(TriggerType& v, const nlohmann::json& j, const RefResolver&) {
        v = fields::triggerTypeFromJson(j);
    }
    static void fromText(TriggerType& v, const std::string& t, const RefResolver&) {
        v = fields::triggerTypeFromText(t);
    }
    static std::string toText(TriggerType v) { return v == TriggerType::Front ? "Front" : "Back"; }
};

} // namespace hb
