#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// A short line of text at the bottom of the screen that removes itself after `seconds`
// of game time ("Copied").
class TransientNotice : public Component {
  public:
    float seconds = 1.6f;
    float shownFor = 0.0f;

    static void describe(Schema<TransientNotice>& s);
    // Replaces a notice of the same name that is still up.
    static TransientNotice* show(Scene& scene, const std::string& name, const std::string& text);

    void update() override;
};

} // namespace hb
