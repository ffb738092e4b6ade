/*
 * Converts scene text or JSON to a TriggerType through one shared text comparison, throwing
 * FieldError for other values.
 */
#include "level/TriggerType.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.hpp"

namespace hb::fields {

TriggerType triggerTypeFromText(const std::string& text) {
    if (text == "Front" || text == "0")
        return TriggerType::Front;
    if (text == "Back" || text == "1")
        return TriggerType::Back;
    throw FieldError("'" + text + "' is no trigger type (Front or Back)");
}

TriggerType triggerTypeFromJson(const nlohmann::json& j) {
    if (j.is_string())
        return triggerTypeFromText(j.get<std::string>());
    // Integer 1 becomes "1" and gives Back, 2 throws in the text version, and 1.0 is no integer,
    // so it throws below.
    if (j.is_number_integer())
        return triggerTypeFromText(std::to_string(j.get<long long>()));
    throw FieldError("expected \"Front\" or \"Back\"");
}

} // namespace hb::fields
