#pragma once
#include <string>

#include "platform/engine/game_object.hpp"

namespace hb {

class InputField;
class Label;
class TextMesh;

// The garage's name: typed and saved under "profiladi", shown on the garage plate and a
// label every frame.
class garajad : public Component {
  public:
    Ref<InputField> yazi;
    Ref<TextMesh> plaka;
    Ref<Label> asd;

    static void describe(Schema<garajad>& s);
    void SaveUsername();
    void update() override;

  private:
    std::string tag;
};

} // namespace hb
