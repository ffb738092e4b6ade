#pragma once
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class Label;
class Material;

// Wheel paint: five fixed colours for 300 coins a time, charged straight from the stored
// balance. Nothing of it is stored; the colour lasts as long as the material keeps it.
class tekerboya : public Component {
  public:
    std::shared_ptr<Material> teker;
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    Ref<Label> totalMoneyText;

    static void describe(Schema<tekerboya>& s);
    void start() override;

    void beyaz() { paint({1.0f, 1.0f, 1.0f, 1.0f}); }
    void kirmzi() { paint({1.0f, 0.0f, 0.0f, 1.0f}); }
    void sari() { paint({1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}); }
    void siyah() { paint({0.0f, 0.0f, 0.0f, 1.0f}); }
    void mavi() { paint({0.0f, 1.0f, 1.0f, 1.0f}); } // the colour is cyan, as players know it
    void UpdateDisplay();

  private:
    void paint(const glm::vec4& colour);
};

} // namespace hb
