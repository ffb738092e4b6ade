#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

class Button;
class GameObject;

// The level grid. Level i is open when i < "TruckLevelNum"; its button shows the level
// number, the stars earned ("Star" + i) and, once completed, the best remaining time
// ("TruckMinutes" + i, "TruckSeconds" + i). A level listed in `untimedLevels` has no clock,
// so nothing it stores is a time left: its button shows no time. Choosing an open level
// writes "TruckLevelID" and loads the level scene.
//
// The buttons are either listed in the scene (`buttons`, in level order) or built from
// the prefab `buttonPrefab` under `buttonParent`, `columns` to a row. Inside a button the
// selector looks for children by name: "Number" and "Time" (labels), "Lock" (shown while
// locked) and "Star1".."Star3" (shown up to the stars earned). A listed button without
// click bindings is bound to selectLevel with its index.
class LevelSelector : public Component {
  public:
    std::string levelScene = "levels";
    int levelCount = 8;
    std::vector<Ref<Button>> buttons;
    std::string buttonPrefab;
    Ref<GameObject> buttonParent;
    int columns = 4;
    glm::vec2 firstCell{0.0f, 0.0f}; // position of level 0's button
    glm::vec2 cellStep{260.0f, 220.0f};
    std::vector<int> untimedLevels;

    static void describe(Schema<LevelSelector>& s);

    // Opens level n if it exists and is open; anything else is refused with a log line.
    void selectLevel(int n);
    // Re-reads the stored progress into the buttons.
    void refresh();
    bool timed(int level) const;

    void start() override;

    static bool isOpen(int level);
    static int stars(int level);
    // "M:SS" of the stored best remaining time, or "" when the level was never completed.
    static std::string bestTimeText(int level);

  private:
    void buildFromPrefab();
    void bind(Button& b, int level);
};

} // namespace hb
