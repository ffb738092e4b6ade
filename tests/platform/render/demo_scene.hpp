#pragma once

#include "platform/render/draw_item.hpp"
#include "platform/render/font.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/renderer.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb::test {

// A parking lot built from primitives straight into draw items: ground, bay, a truck and
// trailer, cones, kerbs, lamps and trees. Used by the look test and the benchmark.
class DemoScene {
  public:
    explicit DemoScene(Renderer& renderer);

    // Adds one primitive; euler angles in degrees (applied Z, X, then Y).
    void add(PrimitiveType type, const std::string& material, glm::vec3 position,
             glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f),
             uint32_t layer = 0);
    void buildParkingLot();
    // Scatter of extra props (cones, barrels, crates) until there are `count` items.
    void fillTo(size_t count);

    std::vector<DrawItem> items;
    RenderCamera camera() const;

  private:
    Renderer& renderer_;
    std::map<PrimitiveType, std::unique_ptr<Mesh>> meshes_;
    Font font_;
    std::unique_ptr<Mesh> textMesh_;
    std::shared_ptr<Material> textMaterial_;
};

glm::mat4 composeTrs(glm::vec3 position, glm::vec3 euler, glm::vec3 scale);

} // namespace hb::test
