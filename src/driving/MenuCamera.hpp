#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// A menu camera that stands aside in garage scenes (scene names containing "Garage").
class MenuCamera : public Component {
  public:
    static void describe(Schema<MenuCamera>&) {}
    void start() override;
};

} // namespace hb
