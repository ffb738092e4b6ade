#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class Label;
class ParkingManager;

// The buttons of the level's finish and failure menus: next level, retry, back to the
// main menu or the garage, graphics quality, and the judge's help panel.
class Success : public Component {
  public:
    Ref<Label> LoadingTXT;
    Ref<ParkingManager> manager; // found when the scene starts

    static void describe(Schema<Success>& s);

    void start() override;

    void Continue();
    void Continueson();
    void Retry();
    void Exit();
    void giris();
    void GARAJ();
    void highs();
    void med();
    void low();
    void ActiveHelper();

  private:
    Routine findManager();
    void moveLevels(int by);
    void setQuality(int level);

    MissingRefs missing_;
};

} // namespace hb
