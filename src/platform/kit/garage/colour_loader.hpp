#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Material;

// Paints a truck model in its stored colour when the model is created: colour
// `colorKey` + carID of `colors`, on every material of `materials`. Every colour of the
// table is restored; a stored colour outside it (an old or damaged save) is logged and
// the nearest one is used.
class ColourLoader : public Component {
  public:
    int carID = 0;
    std::string colorKey = "TruckColor";
    std::vector<glm::vec4> colors;
    std::vector<std::shared_ptr<Material>> materials;

    // The colour id painted when the model was created (-1: none, the table is empty).
    int applied = -1;

    static void describe(Schema<ColourLoader>& s);
    void awake() override;
};

} // namespace hb
