#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// One level scene holds every level as its own root; this shows the root of the level
// the player chose ("TruckLevelID") and hides the others. An index outside the list
// leaves every root hidden and says so in the log.
class LevelLoader : public Component {
  public:
    std::vector<Ref<GameObject>> Levels;

    static void describe(Schema<LevelLoader>& s) { s.field("Levels", &LevelLoader::Levels); }

    // At awake, so that the hidden levels' components never wake up.
    void awake() override;

  private:
    MissingRefs missing_;
};

} // namespace hb
