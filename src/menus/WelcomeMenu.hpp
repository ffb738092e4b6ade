#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class InputField;

// The first-start welcome: the player's name, kept as the owner's name of the profile.
class WelcomeMenu : public Component {
  public:
    Ref<InputField> nameField;

    static void describe(Schema<WelcomeMenu>& s);
    void start() override;
    // Stores the typed name (blanks trimmed; an empty one keeps what was stored) and flushes.
    void save();
};

} // namespace hb
