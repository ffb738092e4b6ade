#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// Every change of the player's coins floats up by the wallet as an amount in the wallet's
// own format ("+150 $" for a reward, "-150 $" for a fine), then fades, so that a hit's fine
// or a yard's pay is seen as it happens and not only as a new balance.
class CoinPopup : public Component {
  public:
    Ref<Label> label;      // hidden between amounts
    float duration = 1.6f; // seconds shown
    float rise = 70.0f;    // canvas units it floats up over that time

    static void describe(Schema<CoinPopup>& s);
    void start() override;
    void update() override;

  private:
    int last_ = 0;
    double shownAt_ = -1.0;
    glm::vec2 home_{0.0f};
    glm::vec4 colour_{1.0f};
};

} // namespace hb
