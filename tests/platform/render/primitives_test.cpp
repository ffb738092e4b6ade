/*
 * Builds primitive meshes and checks their geometry from positions and indices. The recurring tool
 * is the cross product of two triangle edges: its direction follows the winding order, so corners
 * listed the wrong way round are caught whatever the stored normals say. Other tests cover
 * bounding boxes, the mapping between types and names, and the clean-up and transforming of raw
 * triangle data.
 */
#include "platform/render/primitives.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Every closed primitive is convex around its centre: each triangle must face away from it,
// which is what keeps back-face culling from eating the visible side.
TEST(Primitives, ClosedShapesFaceOutward) {
    // Plane and Quad are left out: they pass through the origin, so normal and centroid are
    // perpendicular and the dot product would be 0, failing the strict test.
    for (PrimitiveType type :
         {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
          PrimitiveType::Capsule, PrimitiveType::RoundedBox, PrimitiveType::Cone}) {
        SCOPED_TRACE(std::string(primitiveName(type)));
        MeshData mesh = makePrimitive(type);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.positions.size());
            glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                      c = mesh.positions[mesh.indices[i + 2]];
            // The centroid is also the direction from the origin to the triangle, so a positive
            // dot product means the front faces outward. This relies on the shapes being centred
            // on the origin.
            glm::vec3 n = glm::cross(b - a, c - a);
            ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(Primitives, SizesMatchTheirContract) {
    struct Case {
        PrimitiveType type;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::RoundedBox, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(primitiveName(c.type)));
        MeshData mesh = makePrimitive(c.type);
        // The bounds start inverted so that the first vertex replaces both; an empty mesh would
        // keep them and fail the comparisons.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (auto& p : mesh.positions)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], 0.02f);
            EXPECT_NEAR(hi[k], c.max[k], 0.02f);
        }
    }
}

TEST(Primitives, FlatSurfacesFaceTheirSide) {
    MeshData plane = makePlane();
    MeshData quad = makeQuad();
    for (size_t i = 0; i < plane.indices.size(); i += 3) {
        glm::vec3 a = plane.positions[plane.indices[i]], b = plane.positions[plane.indices[i + 1]],
                  c = plane.positions[plane.indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    for (size_t i = 0; i < quad.indices.size(); i += 3) {
        glm::vec3 a = quad.positions[quad.indices[i]], b = quad.positions[quad.indices[i + 1]],
                  c = quad.positions[quad.indices[i + 2]];
        // The quad's front is toward -Z, so a camera in front of it looking along +Z sees it.
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
    }
}

TEST(Primitives, NamesRoundTripAndUnknownIsRefused) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                               PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Quad,
                               PrimitiveType::RoundedBox, PrimitiveType::Cone})
        EXPECT_EQ(primitiveFromName(primitiveName(type)), type);
    EXPECT_FALSE(primitiveFromName("teapot").has_value());
    EXPECT_FALSE(primitiveFromName("").has_value());
}

// Scene triangle data may come with bad indices or without normals; uploading must keep the
// good triangles and drop the rest rather than read out of bounds.
TEST(Primitives, FlatteningDropsBadTrianglesAndMirrorsKeepWinding) {
    MeshData data;
    data.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Index 7 is past the three positions, so the second triangle must go and 3 of the 6 indices
    // remain.
    data.indices = {0, 1, 2, 0, 1, 7};
    data.makeFlat();
    ASSERT_EQ(data.indices.size(), 3u);
    // Edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so the generated normal
    // points up.
    EXPECT_GT(data.normals[0].y, 0.5f);

    MeshData mirrored;
    glm::mat4 flipX(1.0f);
    // Negating x gives the matrix a determinant of -1, which reverses the winding; append has to
    // reorder the corners or the mirrored box would turn inside out.
    flipX[0][0] = -1.0f;
    mirrored.append(makeBox(), flipX);
    for (size_t i = 0; i < mirrored.indices.size(); i += 3) {
        glm::vec3 a = mirrored.positions[mirrored.indices[i]],
                  b = mirrored.positions[mirrored.indices[i + 1]],
                  c = mirrored.positions[mirrored.indices[i + 2]];
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f);
    }
}

} // namespace
} // namespace hb
