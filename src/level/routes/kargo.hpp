#pragma once
#include "level/ParkingManager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class Collider;

// The delivery zone of a cargo level. Each rock (tagged "kaya") that arrives is counted
// once and fixed where it lies; when `kargosayisi` rocks are in, the judge shows the
// finish menu. Delivering the load ends the level: the judge's clock stops then, so it
// cannot fail the level behind the finish menu.
class kargo : public Component {
  public:
    int kargosayisi = 0;

  private:
    int sayi = 0;
    Ref<ParkingManager> level;

  public:
    static void describe(Schema<kargo>& s);

    void start() override;
    void onTriggerEnter(Collider& other) override;

    int delivered() const { return sayi; }

  private:
    void delivered(Collider& rock);
    void finish();
    MissingRefs missing_;
};

} // namespace hb
