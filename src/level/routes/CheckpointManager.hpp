#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"
#include "platform/kit/route/checkpoint_route.hpp"
#include "platform/kit/route/direction_indicator.hpp"

namespace hb {

// A route of checkpoints: one gate is shown at a time and the truck's direction
// indicator points at it. The gates are the kit's checkpoint volumes below this object;
// each calls NextCheckpoint when the truck drives through it.
class CheckpointManager : public CheckpointRoute {
  public:
    int currentCheckpoint = 0;
    std::vector<Ref<GameObject>> checkpoints;

  private:
    Ref<DirectionIndicator> fLight;

  public:
    static void describe(Schema<CheckpointManager>& s);

    void start() override;
    void NextCheckpoint();
    void checkpointPassed() override { NextCheckpoint(); }

    DirectionIndicator* indicator() const { return fLight.get(); }

  private:
    Routine creationSequence();
    void hideAll();
    GameObject* checkpoint(int index);
    MissingRefs missing_;
};

} // namespace hb
