#pragma once
#include <string>

namespace hb {

// Anything that shows a text a player can read (labels, input fields, 3-D text);
// the console's `text` command reads it through this.
class TextSource {
  public:
    virtual ~TextSource() = default;
    virtual std::string displayText() const = 0;
};

} // namespace hb
