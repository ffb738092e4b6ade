#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// The company card: company and owner names and the chosen logo, polled every frame.
class profilcek : public Component {
  public:
    Ref<Label> sirket;
    Ref<Label> sahip;
    Ref<Label> para;
    Ref<GameObject> bir, iki, uc;

    static void describe(Schema<profilcek>& s);
    void start() override;
    void update() override;
    // Shows the chosen logo. Should several read 1, logo 1 wins over 2 and 3, and 2 over 3;
    // the losers are cleared.
    void kontrols();

  private:
    void showNames();
};

} // namespace hb
