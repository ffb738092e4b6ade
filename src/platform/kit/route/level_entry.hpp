#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// A menu button's way into one level of a level scene: open() writes the level as the
// one to play and loads the scene.
class LevelEntry : public Component {
  public:
    std::string levelScene;
    int level = 0;

    static void describe(Schema<LevelEntry>& s);
    void open();
    // The same for another level of the scene (a button per level).
    void openLevel(int n);
};

} // namespace hb
