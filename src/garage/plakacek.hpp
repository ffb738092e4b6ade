#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class TextMesh;

// The plate on the truck: shows the stored plate text, polled every frame.
class plakacek : public Component {
  public:
    Ref<TextMesh> plaka;

    static void describe(Schema<plakacek>& s);
    void update() override;
};

} // namespace hb
