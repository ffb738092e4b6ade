#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// The five-step showroom carousel (bir .. bes at positions 0 to 4). Its position survives
// scene loads under "TruckBilgi"; both buttons store it, and only positions that show
// something are ever stored.
class aracsec : public Component {
  public:
    Ref<GameObject> bir, iki, uc, dort, bes;

    static void describe(Schema<aracsec>& s);
    void start() override;
    void aracdegisileri();
    void aracdegisgeri();

    int position() const { return sayi; }

  private:
    void show(int p);
    void store();

    int sayi = 0;
};

} // namespace hb
