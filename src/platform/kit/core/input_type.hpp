#pragma once
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

// How the player drives: with keys and pads on a desktop, or with the on-screen controls.
enum class InputType { Keyboard = 0, Mobile = 1 };

// Scene files give the control type by name ("Keyboard", "Mobile") or by number (0, 1).
template <> struct FieldTraits<InputType> {
    static const char* name() { return "InputType"; }
    static void fromJson(InputType& v, const nlohmann::json& j, const RefResolver&);
    static void fromText(InputType& v, const std::string& t, const RefResolver&);
    static std::string toText(InputType v) {
        return v == InputType::Mobile ? "Mobile" : "Keyboard";
    }
};

// The component that turns the player's controls into driving values. The kit's screens
// (the pause menu) read its control type without knowing the game's class.
class DrivingControls : public Component {
  public:
    InputType controllType = InputType::Keyboard;
};

} // namespace hb
