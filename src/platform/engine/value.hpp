#pragma once
#include <string>
#include <variant>

#include "platform/engine/ref.hpp"

namespace hb {

class GameObject;

// The argument of a bound handler or a message: nothing, or one simple value.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

std::string valueToText(const Value& v);

} // namespace hb
