/*
 * Connects a scene object to the mesh and material it is drawn with. Scene fields are read through
 * the schema, awake() applies the colour and texture overrides to a private material copy, and
 * drawItem() later hands out raw pointers to whatever is current. The mesh is built on first
 * request and cached behind a flag. The private copy, once made, takes precedence over the shared
 * material until setSharedMaterial drops it.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/draw_item.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_texture.hpp"

namespace hb {

void MeshRenderer::describe(Schema<MeshRenderer>& s) {
    s.field("mesh", &MeshRenderer::mesh)
        .field("vertices", &MeshRenderer::vertices)
        .field("triangles", &MeshRenderer::triangles)
        .field("uv", &MeshRenderer::uv)
        .field("material", &MeshRenderer::sharedMaterial)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::awake() {
    if (!sharedMaterial)
        sharedMaterial = engine().service<RenderSystem>().defaultMaterial();
    // One negative component among red, green and blue keeps the material's colour. A negative
    // alpha alone means opaque: (1, 0, 0, -1) gives solid red.
    if (color.r >= 0.0f && color.g >= 0.0f && color.b >= 0.0f)
        material().setColor(glm::vec4(glm::vec3(color), color.a < 0.0f ? 1.0f : color.a));
    if (!texture.empty()) {
        auto& rs = engine().service<RenderSystem>();
        // A camera later in the scene may make this render texture; until it claims the
        // name (by the end of the load) it is a placeholder.
        std::shared_ptr<Texture> found = rs.texture(texture);
        if (!found)
            found = rs.namedRenderTexture(texture, 512, 512, false);
        material().setMainTexture(found);
    }
}

// The first call clones, so even a caller that only reads gives this renderer its own copy, and
// later changes to the shared material no longer reach it.
Material& MeshRenderer::material() {
    if (!instance_) {
        if (!sharedMaterial)
            sharedMaterial = engine().service<RenderSystem>().defaultMaterial();
        instance_ = sharedMaterial->clone(sharedMaterial->name() + " (Instance)");
    }
    return *instance_;
}

Material* MeshRenderer::drawnMaterial() const {
    return instance_ ? instance_.get() : sharedMaterial.get();
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
    if (instance_)
        return {instance_};
    if (sharedMaterial)
        return {sharedMaterial};
    return {};
}

// Dropping the own copy makes the new material visible, but also loses changes made through
// material(). A reference obtained from that method may dangle afterwards.
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    instance_.reset();
}

// The triangle data is cleared because buildMesh prefers it over the primitive. The new mesh is
// made at the next meshObject() call.
void MeshRenderer::setPrimitive(PrimitiveType type) {
    mesh = type;
    vertices.clear();
    triangles.clear();
    uv.clear();
    meshBuilt_ = false;
}

void MeshRenderer::setMeshData(const MeshData& data) {
    auto own = std::make_shared<Mesh>(data);
    mesh_ = std::move(own);
    // Marking the mesh as built keeps buildMesh from replacing it with the scene's mesh. A later
    // setPrimitive still does.
    meshBuilt_ = true;
}

void MeshRenderer::buildMesh() {
    // Set before the work so that it runs, and logs, once. Later edits to the public vertex and
    // triangle fields are not picked up.
    meshBuilt_ = true;
    if (triangles.empty()) {
        mesh_ = engine().service<RenderSystem>().primitiveMesh(mesh);
        return;
    }
    MeshData data;
    data.positions = vertices;
    data.uvs = uv;
    // A negative index becomes the largest unsigned value, which is out of range and so is caught
    // by the check below and dropped by the mesh.
    for (int i : triangles)
        data.indices.push_back(i < 0 ? 0xffffffffu : static_cast<uint32_t>(i));
    // Triangles that name missing vertices are dropped by the mesh; say so once.
    if (data.indices.size() % 3 != 0)
        logLine("MeshRenderer on " + gameObject().name() +
                ": the triangle list is not a multiple of 3; the rest is ignored");
    for (uint32_t i : data.indices)
        if (i >= data.positions.size()) {
            logLine("MeshRenderer on " + gameObject().name() +
                    ": triangles name vertices that do not exist; those triangles are skipped");
            break;
        }
    mesh_ = std::make_shared<Mesh>(data);
}

const Mesh* MeshRenderer::meshObject() {
    if (!meshBuilt_)
        buildMesh();
    return mesh_.get();
}

// Both pointers are borrowed from this renderer. The result is false when either is null, though
// the item has been written to by then; the model matrix is not filled in here.
bool MeshRenderer::drawItem(DrawItem& out) {
    out.mesh = meshObject();
    out.material = drawnMaterial();
    out.castShadows = castShadows;
    out.receiveShadows = receiveShadows;
    return out.mesh && out.material;
}

// Uses a temporary item with just a mesh and a transform, so the sphere follows the object's
// current position. It may build the mesh as a side effect.
glm::vec4 MeshRenderer::worldBounds() {
    DrawItem item;
    item.mesh = meshObject();
    item.model = transform().localToWorld();
    return worldSphere(item);
}

} // namespace hb
