#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class AudioSource;
class Material;
class T_Money;

// The paint shop: nine body colours, each bought once for 50 coins and then free on every
// truck. Slot n (bir .. dokuz) sells colour n - 1; the chosen colour is stored per truck
// under "TruckColor" + TruckID and painted at once on the five body materials.
class ColorPicker : public Component {
  public:
    std::shared_ptr<Material> renk, mini, yenibir, yeniki, son;
    Ref<T_Money> paralar;
    std::vector<glm::vec4> Colors;
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    Ref<AudioSource> cahs;
    Ref<GameObject> bir, iki, uc, dort, bes, alti, yedi, sekiz, dokuz;
    Ref<GameObject> butonbir, butoniki, butonuc, butondort, butonbes, butonalti, butonyedi, butonsekiz,
        butondokuz;
    Ref<GameObject> satinbutonbir, satinbutoniki, satinbutonuc, satinbutondort, satinbutonbes,
        satinbutonalti, satinbutonyedi, satinbutonsekiz, satinbutondokuz;

    static void describe(Schema<ColorPicker>& s);
    void start() override;

    void birboya() { buy(1); }
    void ikiboya() { buy(2); }
    void ucboya() { buy(3); }
    void dortboya() { buy(4); }
    void besboya() { buy(5); }
    void altiboya() { buy(6); }
    void yediboya() { buy(7); }
    void sekizboya() { buy(8); }
    void dokuzboya() { buy(9); }
    void SetColor(int id);
    void SetColorads(int id);
    void kontrol();

  private:
    struct Slot {
        Ref<GameObject>* lock;
        Ref<GameObject>* buyButton;
        Ref<GameObject>* ownedButton;
    };
    Slot slot(int n);
    void buy(int n);
    // Paints the five body materials; false (logged) for an id outside the table.
    bool apply(int id);
};

} // namespace hb
