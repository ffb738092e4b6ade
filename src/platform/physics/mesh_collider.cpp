/*
 * Builds a new triangle mesh from the scene's vertices and indices, with the scale baked into the
 * positions.
 */
#include "platform/physics/mesh_collider.hpp"

namespace hb {

ShapeDesc MeshCollider::shape(const glm::vec3& scale) const {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices.reserve(vertices.size());
    for (const glm::vec3& v : vertices)
        mesh->vertices.push_back(v * scale);
    // Drops a trailing partial triangle: 8 indices leave 6 usable.
    const size_t usable = triangles.size() - triangles.size() % 3;
    for (size_t i = 0; i < usable; ++i) {
        int index = triangles[i];
        // The sign is tested first, as the cast would turn a negative index into a huge one.
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            mesh->indices.clear(); // one bad index spoils the mesh, never the game
            break;
        }
        mesh->indices.push_back(static_cast<uint32_t>(index));
    }
    return ShapeDesc::triangleMesh(std::move(mesh));
}

} // namespace hb
