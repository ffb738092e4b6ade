#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;
class TextMesh;

// The company name painted on the truck, read once when the truck model is created.
class sirketcek : public Component {
  public:
    Ref<Label> plaka;
    Ref<TextMesh> isim;
    Ref<Label> veri;

    static void describe(Schema<sirketcek>& s);
    void start() override;
};

} // namespace hb
