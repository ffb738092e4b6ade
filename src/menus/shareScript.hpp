#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The share button: an invitation that ends in this game's store listing.
class shareScript : public Component {
  public:
    static void describe(Schema<shareScript>& s);
    void Share();

    // "Install this amazing game! " followed by the listing address.
    static std::string shareText();
};

} // namespace hb
