#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The main menu's scene buttons: a scene behind the loading screen, or the end of the game.
class MainMenu : public Component {
  public:
    Ref<GameObject> Loading;

    static void describe(Schema<MainMenu>& s);

    // Shows Loading and asks for the scene; the new scene replaces this one at the frame's
    // end. When the scene cannot be loaded this menu is still there a frame later: the
    // loading screen goes away again and one line says why.
    void LoadLevel(std::string name);
    void Exit();

  private:
    Routine watchLoad(std::string name);
};

} // namespace hb
