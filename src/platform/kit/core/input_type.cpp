/*
 * Reads a control type from JSON or plain text, sending both through one name check, so that
 * "Mobile", "1" and the number 1 give the same result and anything unknown throws a FieldError.
 */
#include "platform/kit/core/input_type.hpp"

#include <nlohmann/json.hpp>

namespace hb {

namespace {
InputType fromName(const std::string& s) {
    if (s == "Keyboard" || s == "0")
        return InputType::Keyboard;
    if (s == "Mobile" || s == "1")
        return InputType::Mobile;
    throw FieldError("expected \"Keyboard\" or \"Mobile\", got '" + s + "'");
}
} // namespace

void FieldTraits<InputType>::fromJson(InputType& v, const nlohmann::json& j, const RefResolver&) {
    if (j.is_string())
        v = fromName(j.get<std::string>());
    else if (j.is_number_integer())
        v = fromName(std::to_string(j.get<long long>()));
    else
        throw FieldError("expected \"Keyboard\" or \"Mobile\"");
}

void FieldTraits<InputType>::fromText(InputType& v, const std::string& t, const RefResolver&) {
    // Spaces and tabs round the name are dropped: "  Mobile " gives a = 2, b = 7 and six
    // characters. Blank text has no start to cut from, so it goes on as an empty name.
    const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    v = fromName(a == std::string::npos ? std::string() : t.substr(a, b - a + 1));
}

} // namespace hb
