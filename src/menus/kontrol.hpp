#pragma once
#include <memory>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Material;

// The entrance menu's sky and quality buttons, and the welcome (registration) menu shown
// until the player has completed it once.
class kontrol : public Component {
  public:
    std::shared_ptr<Material> bir;
    std::shared_ptr<Material> iki;
    std::shared_ptr<Material> uc;
    Ref<GameObject> kayitmenusu;

    static void describe(Schema<kontrol>& s);
    void start() override;

    void kayit();
    void skydegis();
    void skydegis2();
    void skydegis3();
    void yuksek();
    void orta();
    void lows();

  private:
    void setSky(const std::shared_ptr<Material>& sky);
};

} // namespace hb
