#pragma once

#include "platform/engine/schema.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_fields.hpp"

#include <memory>
#include <vector>

namespace hb {

// Draws a mesh (a primitive, or triangles given by the scene) with a material at its
// object's transform.
//
// Materials: `sharedMaterial` is the one named in the scene, shared with every renderer that
// names it; material() makes this renderer its own copy on first use, so changing it affects
// this renderer only. Scene field "color" (when given) and "texture" start that copy.
class MeshRenderer : public Drawable {
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    // Scene triangle data; when given it replaces the primitive.
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec2> uv;
    std::shared_ptr<Material> sharedMaterial;
    glm::vec4 color{-1.0f}; // negative: keep the material's colour
    // A generated texture or a camera's render texture, by name; empty: the material's.
    std::string texture;
    bool castShadows = true;
    bool receiveShadows = true;

    static void describe(Schema<MeshRenderer>& s);
    void awake() override;

    // This renderer's own material, copied from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // What is drawn: the own copy when there is one, else the shared material (may be null).
    Material* drawnMaterial() const;
    // Every material the renderer draws with (one).
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterial(std::shared_ptr<Material> m);

    void setPrimitive(PrimitiveType type);
    void setMeshData(const MeshData& data);
    const Mesh* meshObject();
    // World-space bounding sphere (centre, radius).
    glm::vec4 worldBounds();

    bool drawItem(DrawItem& out) override;
    const Material* materialAfterWillRender(const Material*) override { return drawnMaterial(); }

  private:
    void buildMesh();
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> instance_;
    bool meshBuilt_ = false;
};

} // namespace hb
