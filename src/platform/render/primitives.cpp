/*
 * Builds triangle meshes for a fixed set of basic shapes and maps shape names to types and back.
 * Round shapes describe a half outline and hand it to lathe, which sweeps it around Y; flat ones
 * are put together from addFace, and the rounded box lays out its own grids. The builders emit
 * triangles in either winding and correct them at the end through orientToNormals, so the normals
 * must be right before that call. Nothing is kept between calls.
 */
#include "platform/render/primitives.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hb {

namespace {

// Flips any triangle whose winding disagrees with its vertex normals, so that generators can
// emit quads in whatever order is convenient.
void orientToNormals(MeshData& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // The sum of the three normals is used because on a curved surface no single vertex normal
        // need match the face. Triangles end up counter-clockwise seen from the side the normals
        // point to. The +X face of makeBox has u along +Z and v along +Y, whose cross product is
        // -X, so both its triangles are swapped.
        glm::vec3 n = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                      mesh.normals[mesh.indices[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Rebuilds the index list without triangles of no area; vertices stay, even ones no longer used.
// Where a lathe outline touches the axis a whole row shares one point, so half of each quad there
// collapses: a 16-segment cylinder cap keeps 16 of its 32 triangles. The limit is absolute and
// applies to twice the area, so very small real triangles are dropped too.
void dropDegenerate(MeshData& mesh) {
    std::vector<uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        if (glm::length(glm::cross(b - a, c - a)) > 1e-9f)
            kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    }
    mesh.indices = std::move(kept);
}

// One point of the half outline that lathe sweeps. Outlines here run from top to bottom, and the
// normal need not have unit length because lathe normalises it.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal; // (outward, up)
};

// Surface of revolution around Y. Two consecutive points at the same place make a hard edge.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    // Distance travelled along the outline, used for the v coordinate so that texture density
    // follows surface length. A default cylinder travels 0, 0.5, 0.5, 2.5, 2.5, 3, giving v = 1,
    // 0.83, 0.83, 0.17, 0.17, 0. The profile must hold at least one point.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius,
                                             profile[i].y - profile[i - 1].y);
    // An outline of zero length would otherwise divide by zero below.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    for (size_t i = 0; i < profile.size(); ++i) {
        // Runs one step past the last segment: the seam has two columns at the same place, one
        // with u = 0 and one with u = 1. Sharing a column would squeeze the whole texture
        // backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            float t = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(t), s = std::sin(t);
            const ProfilePoint& p = profile[i];
            mesh.positions.emplace_back(p.radius * c, p.y, p.radius * s);
            mesh.normals.push_back(
                glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
            mesh.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                                  1.0f - along[i] / total);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // The comparison is exact, so both copies of a hard edge must come from the same values or
        // the same arithmetic.
        if (profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y)
            continue; // hard edge: no surface between the two copies
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    dropDegenerate(mesh);
    orientToNormals(mesh);
    return mesh;
}

// Here u and v are half extents, so the face spans centre - u - v to centre + u + v. It gets four
// vertices of its own, which keeps edges between faces hard. The winding follows cross(u, v) and
// may oppose the normal, so callers run orientToNormals afterwards.
void addFace(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    auto base = static_cast<uint32_t>(mesh.positions.size());
    const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                              glm::vec2(-1, 1)};
    for (const glm::vec2& k : corners) {
        mesh.positions.push_back(centre + u * k.x + v * k.y);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(k.x * 0.5f + 0.5f, k.y * 0.5f + 0.5f);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

// Matching is exact and case-sensitive, and an unknown name gives nullopt. "cube" is an alias that
// primitiveName turns back into "box".
std::optional<PrimitiveType> primitiveFromName(std::string_view name) {
    static const std::pair<std::string_view, PrimitiveType> names[] = {
        {"box", PrimitiveType::Box},           {"cube", PrimitiveType::Box},
        {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere},
        {"capsule", PrimitiveType::Capsule},   {"plane", PrimitiveType::Plane},
        {"quad", PrimitiveType::Quad},         {"roundedBox", PrimitiveType::RoundedBox},
        {"cone", PrimitiveType::Cone}};
    for (const auto& [n, t] : names)
        if (n == name)
            return t;
    return std::nullopt;
}

std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box:
        return "box";
    case PrimitiveType::Cylinder:
        return "cylinder";
    case PrimitiveType::Sphere:
        return "sphere";
    case PrimitiveType::Capsule:
        return "capsule";
    case PrimitiveType::Plane:
        return "plane";
    case PrimitiveType::Quad:
        return "quad";
    case PrimitiveType::RoundedBox:
        return "roundedBox";
    case PrimitiveType::Cone:
        return "cone";
    }
    // Reached only by a value outside the enum, which is treated as a box here and in
    // makePrimitive.
    return "box";
}

MeshData makePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box:
        return makeBox();
    case PrimitiveType::Cylinder:
        return makeCylinder();
    case PrimitiveType::Sphere:
        return makeSphere();
    case PrimitiveType::Capsule:
        return makeCapsule();
    case PrimitiveType::Plane:
        return makePlane();
    case PrimitiveType::Quad:
        return makeQuad();
    case PrimitiveType::RoundedBox:
        return makeRoundedBox();
    case PrimitiveType::Cone:
        return makeCone();
    }
    return makeBox();
}

MeshData makeBox(glm::vec3 size) {
    MeshData mesh;
    glm::vec3 h = size * 0.5f;
    addFace(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    addFace(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    addFace(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    addFace(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    addFace(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    addFace(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    orientToNormals(mesh);
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments) {
    // The rims appear twice, once with the cap normal and once with the side normal, so the light
    // breaks sharply there.
    float h = height * 0.5f;
    return lathe({{0, h, {0, 1}},
                  {radius, h, {0, 1}},
                  {radius, h, {1, 0}},
                  {radius, -h, {1, 0}},
                  {radius, -h, {0, -1}},
                  {0, -h, {0, -1}}},
                 std::max(3, segments));
}

MeshData makeSphere(float radius, int segments, int rings) {
    // With fewer than two rings there would be no row between the poles and the sphere would have
    // no surface.
    rings = std::max(2, rings);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back(
            {radius * std::sin(phi), radius * std::cos(phi), {std::sin(phi), std::cos(phi)}});
    }
    return lathe(profile, std::max(3, segments));
}

MeshData makeCapsule(float radius, float height, int segments) {
    const int quarter = 4;
    // Half the length of the straight part: 0.5 for the default radius 0.5 and height 2. When
    // height is less than twice the radius this becomes 0 and the result is a full sphere, taller
    // than the height asked for.
    float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= quarter; ++i) {
        float phi = glm::half_pi<float>() * static_cast<float>(i) / quarter;
        profile.push_back({radius * std::sin(phi),
                           straight + radius * std::cos(phi),
                           {std::sin(phi), std::cos(phi)}});
    }
    // The equator is emitted a second time, lowered by the straight length. The gap between the
    // two copies becomes the cylinder wall; when it is zero the copies coincide and lathe skips
    // them.
    for (int i = quarter; i <= 2 * quarter; ++i) {
        float phi = glm::half_pi<float>() * static_cast<float>(i) / quarter;
        profile.push_back({radius * std::sin(phi),
                           -straight + radius * std::cos(phi),
                           {std::sin(phi), std::cos(phi)}});
    }
    return lathe(profile, std::max(3, segments));
}

MeshData makePlane(glm::vec2 size) {
    MeshData mesh;
    addFace(mesh, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0});
    orientToNormals(mesh);
    return mesh;
}

MeshData makeQuad(glm::vec2 size) {
    MeshData mesh;
    addFace(mesh, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
    orientToNormals(mesh);
    return mesh;
}

MeshData makeRoundedBox(glm::vec3 size, float radius, int steps) {
    glm::vec3 h = size * 0.5f;
    // A bevel larger than half the shortest side would make the inner box below turn inside out.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    steps = std::max(1, steps);
    // Grid lines along one axis: the flat middle plus `steps` lines inside each bevel.
    auto lines = [&](float half) {
        std::vector<float> v;
        for (int i = 0; i <= steps; ++i)
            v.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(steps));
        for (int i = 0; i <= steps; ++i)
            v.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(steps));
        // Removes neighbours that coincide. Half 0.5, radius 0.1 and 2 steps give -0.5, -0.45,
        // -0.4, 0.4, 0.45, 0.5; radius 0 leaves just the two ends, and a radius equal to half
        // merges the two middle lines at 0.
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    const std::array<std::vector<float>, 3> grid = {lines(h.x), lines(h.y), lines(h.z)};
    MeshData mesh;
    // Each face is a grid whose points are pushed out from the inner box by `radius`.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const auto& us = grid[static_cast<size_t>(ua)];
            const auto& vs = grid[static_cast<size_t>(va)];
            auto base = static_cast<uint32_t>(mesh.positions.size());
            for (size_t j = 0; j < vs.size(); ++j) {
                for (size_t i = 0; i < us.size(); ++i) {
                    glm::vec3 p(0.0f);
                    p[axis] = side * h[axis];
                    p[ua] = us[i];
                    p[va] = vs[j];
                    // The nearest point of the inner box gives the bevel direction. For the corner
                    // (0.5, 0.5, 0.5) with radius 0.1 it is (0.4, 0.4, 0.4), so the normal is the
                    // diagonal and the vertex moves in to about 0.458 on each axis. On the flat
                    // middle only the face axis differs and the vertex stays put.
                    glm::vec3 inner = glm::clamp(p, -h + radius, h - radius);
                    glm::vec3 d = p - inner;
                    glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.0f);
                    // With no bevel there is no direction to normalise, so the face's own axis is
                    // used.
                    if (glm::length(d) <= 1e-6f)
                        n[axis] = side;
                    mesh.positions.push_back(radius > 0.0f ? inner + n * radius : p);
                    mesh.normals.push_back(n);
                    // Taken from the flat grid position, before rounding, so each face covers 0..1
                    // in both directions.
                    mesh.uvs.emplace_back((us[i] + h[ua]) / size[ua], (vs[j] + h[va]) / size[va]);
                }
            }
            auto row = static_cast<uint32_t>(us.size());
            for (uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    // Because ua and va follow axis cyclically, this order faces +axis;
                    // orientToNormals turns the faces on the negative side.
                    uint32_t a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
                    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
                }
        }
    }
    dropDegenerate(mesh);
    orientToNormals(mesh);
    return mesh;
}

MeshData makeCone(float radius, float height, int segments) {
    float h = height * 0.5f;
    // Perpendicular to the side line (radius, -height): their dot product is height * radius -
    // radius * height = 0. The default cone gives about (0.89, 0.45). Radius and height must not
    // both be zero.
    glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    return lathe({{0, h, slant}, {radius, -h, slant}, {radius, -h, {0, -1}}, {0, -h, {0, -1}}},
                 std::max(3, segments));
}

} // namespace hb
