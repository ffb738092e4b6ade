#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The entrance menu's own buttons: leave the game, come back to the entrance, and the
// store's pages for the maker and for this game.
class giris : public Component {
  public:
    static void describe(Schema<giris>& s);

    void exitt();
    void AC();
    void more();
    void rate();

    // prefix + "/store/apps/details?id=" + the package identifier.
    static std::string listingAddress();
    // prefix + "/store/apps/developer?id=" + the maker's name + "&gl=TR".
    static std::string developerAddress();
};

} // namespace hb
