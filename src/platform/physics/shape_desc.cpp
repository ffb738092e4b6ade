/*
 * Describes collider geometry and turns it into Bullet shapes. The factories fill a ShapeDesc
 * without checking it; volume(), unitInertia() and makeBulletShape() each clamp the sizes when
 * they read them, so mass properties and collision shape follow the same limits. For a mesh, the
 * result also carries the arrays that Bullet reads in place.
 */
#include "platform/physics/shape_desc.hpp"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/physics/bt_convert.hpp"

namespace hb {

namespace {
constexpr float kMinSize = 0.001f;
constexpr float kPi = 3.14159265358979f;

// Negative sizes end up at the minimum too; they are not mirrored.
float clampSize(float v) {
    return std::max(v, kMinSize);
}

// Capsule radius and the length of its straight middle part.
std::pair<float, float> capsuleParts(const ShapeDesc& d) {
    float r = clampSize(d.radius);
    // Height 2 and radius 0.5 leave a middle of 1. A height below twice the radius leaves 0, which
    // makes the capsule a sphere.
    float mid = std::max(d.height - 2.0f * r, 0.0f);
    return {r, mid};
}
} // namespace

ShapeDesc ShapeDesc::box(const glm::vec3& size) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    return d;
}
ShapeDesc ShapeDesc::sphere(float radius) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    return d;
}
ShapeDesc ShapeDesc::capsule(float radius, float height, int axis) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
}
ShapeDesc ShapeDesc::cylinder(float radius, float height, int axis) {
    ShapeDesc d;
    d.type = ShapeType::Cylinder;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
}
ShapeDesc ShapeDesc::triangleMesh(std::shared_ptr<const TriangleMesh> mesh) {
    ShapeDesc d;
    d.type = ShapeType::Mesh;
    d.mesh = std::move(mesh);
    return d;
}

float ShapeDesc::volume() const {
    switch (type) {
    case ShapeType::Box:
        return clampSize(size.x) * clampSize(size.y) * clampSize(size.z);
    case ShapeType::Sphere: {
        float r = clampSize(radius);
        return 4.0f / 3.0f * kPi * r * r * r;
    }
    case ShapeType::Capsule: {
        auto [r, mid] = capsuleParts(*this);
        // The middle cylinder plus two half spheres: radius 0.5 and height 2 give about 0.785 +
        // 0.524 = 1.309.
        return kPi * r * r * mid + 4.0f / 3.0f * kPi * r * r * r;
    }
    case ShapeType::Cylinder:
        return kPi * clampSize(radius) * clampSize(radius) * clampSize(height);
    // With no volume, a mesh takes no share of a body's mass.
    case ShapeType::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

glm::vec3 ShapeDesc::unitInertia() const {
    // Puts the axial value on the shape's own axis and the radial one on the other two; the clamp
    // keeps the index within the vector.
    auto alongAxis = [this](float axial, float radial) {
        glm::vec3 v(radial);
        v[std::clamp(axis, 0, 2)] = axial;
        return v;
    };
    switch (type) {
    case ShapeType::Box: {
        glm::vec3 s(clampSize(size.x), clampSize(size.y), clampSize(size.z));
        // Each axis uses the two edges across it: edges 1, 2, 3 give (13, 10, 5) / 12.
        return glm::vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) /
               12.0f;
    }
    case ShapeType::Sphere: {
        float r = clampSize(radius);
        return glm::vec3(0.4f * r * r);
    }
    case ShapeType::Capsule:
    case ShapeType::Cylinder: {
        // A solid cylinder of the full height is close enough for a capsule too.
        float r = clampSize(radius), h = clampSize(height);
        // Radius 0.5 and height 2 give 0.125 about the axis and about 0.396 across it.
        return alongAxis(0.5f * r * r, (3.0f * r * r + h * h) / 12.0f);
    }
    case ShapeType::Mesh:
        return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

BulletShape::BulletShape() = default;
BulletShape::BulletShape(BulletShape&&) noexcept = default;
// Members are assigned in declaration order, so the old shape goes before the arrays it points
// into.
BulletShape& BulletShape::operator=(BulletShape&&) noexcept = default;
// Members are destroyed in reverse order of declaration, which alone would free meshInterface
// ahead of shape.
BulletShape::~BulletShape() {
    shape.reset(); // the mesh shape points into meshInterface
}

BulletShape makeBulletShape(const ShapeDesc& d) {
    BulletShape out;
    int axis = std::clamp(d.axis, 0, 2);
    switch (d.type) {
    case ShapeType::Box: {
        glm::vec3 half(clampSize(d.size.x), clampSize(d.size.y), clampSize(d.size.z));
        half *= 0.5f;
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // Bullet keeps the margin inside a box; a small box needs a small margin.
        float m = std::min({0.04f, half.x * 0.2f, half.y * 0.2f, half.z * 0.2f});
        // A box of 1 m keeps 0.04, while a plate 0.02 thick has a half edge of 0.01 and gets
        // 0.002.
        box->setMargin(m);
        out.shape = std::move(box);
        break;
    }
    case ShapeType::Sphere:
        out.shape = std::make_unique<btSphereShape>(clampSize(d.radius));
        break;
    case ShapeType::Capsule: {
        // Capsules take the radius and the full length of the middle part, unlike the cylinders
        // below, which take half extents.
        auto [r, mid] = capsuleParts(d);
        if (axis == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(r, mid);
        else if (axis == 2)
            out.shape = std::make_unique<btCapsuleShapeZ>(r, mid);
        else
            out.shape = std::make_unique<btCapsuleShape>(r, mid);
        break;
    }
    case ShapeType::Cylinder: {
        float r = clampSize(d.radius), h = clampSize(d.height) * 0.5f;
        if (axis == 0)
            out.shape = std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
        else if (axis == 2)
            out.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
        else
            out.shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
        break;
    }
    case ShapeType::Mesh: {
        if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty())
            break;
        // Bullet would use these indices unchecked and read past the vertices.
        for (uint32_t i : d.mesh->indices)
            if (i >= d.mesh->vertices.size())
                return out; // broken mesh: no shape
        // Shares ownership, because Bullet keeps pointers to the vertex and index arrays and does
        // not copy them.
        out.mesh = d.mesh;
        btIndexedMesh part;
        // Rounds down, so 8 indices make 2 triangles and the last two are ignored.
        part.m_numTriangles = static_cast<int>(d.mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(d.mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(d.mesh->vertices.data());
        part.m_vertexStride = sizeof(glm::vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
        out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
        // The shape keeps this raw pointer. It stays valid when the BulletShape is moved, since
        // the interface lives on the heap.
        out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
        break;
    }
    }
    return out;
}

} // namespace hb
