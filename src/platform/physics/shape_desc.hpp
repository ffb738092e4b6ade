#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace hb {

// Triangles for static ground: positions and three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

enum class ShapeType { Box, Sphere, Capsule, Cylinder, Mesh };

// The geometry of one collider, in metres, centred on the collider's own origin.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 size{1.0f}; // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule, cylinder
    float height = 2.0f;  // capsule: total, caps included; cylinder: total
    int axis = 1;         // capsule and cylinder: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const TriangleMesh> mesh;

    static ShapeDesc box(const glm::vec3& size);
    static ShapeDesc sphere(float radius);
    static ShapeDesc capsule(float radius, float height, int axis = 1);
    static ShapeDesc cylinder(float radius, float height, int axis = 1);
    static ShapeDesc triangleMesh(std::shared_ptr<const TriangleMesh> mesh);

    // Volume used to share mass between the colliders of a body; 0 for meshes.
    float volume() const;
    // Mass-free inertia diagonal per kilogram about the shape's own centre.
    glm::vec3 unitInertia() const;
};

// A Bullet shape together with what it points into (the mesh arrays).
struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::shared_ptr<const TriangleMesh> mesh;

    BulletShape();
    BulletShape(BulletShape&&) noexcept;
    BulletShape& operator=(BulletShape&&) noexcept;
    ~BulletShape();
};

// Builds the shape; degenerate sizes are clamped to a millimetre, an empty mesh gives
// no shape (shape stays null).
BulletShape makeBulletShape(const ShapeDesc& desc);

} // namespace hb
