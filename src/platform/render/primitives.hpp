#pragma once

#include "platform/render/mesh.hpp"

#include <optional>
#include <string_view>

namespace hb {

// Every primitive is centred on the origin and fits a unit cube unless noted.
enum class PrimitiveType {
    Box,        // 1 x 1 x 1
    Cylinder,   // radius 0.5, height 2 along Y
    Sphere,     // diameter 1
    Capsule,    // radius 0.5, height 2 along Y
    Plane,      // 1 x 1 in XZ, facing +Y
    Quad,       // 1 x 1 in XY, facing -Z (toward a camera looking along +Z)
    RoundedBox, // 1 x 1 x 1 with bevelled edges
    Cone,       // base radius 0.5 at y = -0.5, tip at y = +0.5
};

std::optional<PrimitiveType> primitiveFromName(std::string_view name);
std::string_view primitiveName(PrimitiveType type);

MeshData makePrimitive(PrimitiveType type);
MeshData makeBox(glm::vec3 size = glm::vec3(1.0f));
MeshData makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
MeshData makeSphere(float radius = 0.5f, int segments = 16, int rings = 10);
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
MeshData makePlane(glm::vec2 size = glm::vec2(1.0f));
MeshData makeQuad(glm::vec2 size = glm::vec2(1.0f));
MeshData makeRoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f, int steps = 2);
MeshData makeCone(float radius = 0.5f, float height = 1.0f, int segments = 16);

} // namespace hb
