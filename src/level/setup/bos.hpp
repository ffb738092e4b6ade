#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// A marker that level scenes may carry; it does nothing.
class bos : public Component {
  public:
    static void describe(Schema<bos>&) {}
};

} // namespace hb
