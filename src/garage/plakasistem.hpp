#pragma once
#include <string>

#include "platform/engine/game_object.hpp"

namespace hb {

class InputField;

// The plate text box: SaveUsername stores what was typed under "username" (cleaned to
// what the plate can show) and flushes it.
class plakasistem : public Component {
  public:
    Ref<InputField> yazi;

    static void describe(Schema<plakasistem>& s);
    void SaveUsername();

  private:
    std::string tag;
};

} // namespace hb
