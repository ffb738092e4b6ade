/*
 * Decides which draw items a camera can see by testing bounding spheres against five inward-facing
 * planes. cullItems() builds the planes from the camera's matrices, gets each item's sphere from
 * worldSphere() and returns the surviving indices in input order.
 */
#include "platform/render/frustum.hpp"

#include "platform/render/draw_item.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_camera.hpp"

#include <algorithm>

namespace hb {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so these gather the rows of the matrix. Clip space keeps -w <=
    // x <= w, which gives the planes r3 + r0 and r3 - r0; y works alike, and r3 + r2 is the near
    // plane.
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2};
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        // With unit normals the plane equation yields a true distance that can be compared with a
        // radius.
        if (len > 0.0f)
            p /= len;
    }
}

bool Frustum::intersectsSphere(const glm::vec3& centre, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

bool Frustum::intersectsSweptSphere(const glm::vec3& centre, float radius,
                                    const glm::vec3& sweep) const {
    const glm::vec3 end = centre + sweep;
    for (const auto& p : planes_) {
        const glm::vec3 n(p);
        // Distance to a plane is linear along the path, so its maximum lies at one end. Ends at -5
        // and 1 pass even with radius 0.
        if (std::max(glm::dot(n, centre), glm::dot(n, end)) + p.w < -radius)
            return false;
    }
    return true;
}

glm::vec4 worldSphere(const DrawItem& item) {
    // A negative w asks for a sphere computed from the mesh.
    if (item.sphere.w >= 0.0f || !item.mesh)
        return item.sphere;
    const Bounds& b = item.mesh->bounds();
    glm::vec3 centre = glm::vec3(item.model * glm::vec4(b.centre(), 1.0f));
    // The largest axis scale keeps the sphere big enough: scales 1, 3, 2 turn radius 0.5 into 1.5.
    float scale =
        std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                  glm::length(glm::vec3(item.model[2]))});
    return glm::vec4(centre, b.radius() * scale);
}

std::vector<size_t> cullItems(const RenderCamera& camera, std::span<const DrawItem> items,
                              float aspect) {
    const glm::mat4 viewProj = camera.projection(aspect) * camera.worldToCamera();
    const Frustum frustum(viewProj);
    const glm::vec3 eye = camera.position();
    std::vector<size_t> visible;
    visible.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.mesh || !item.material || item.layer > 31 ||
            !(camera.cullingMask & (1u << item.layer)))
            continue;
        glm::vec4 s = worldSphere(item);
        if (!frustum.intersectsSphere(glm::vec3(s), s.w))
            continue;
        // Compares the sphere's nearest point: with a far clip of 100 and radius 5, a centre 103
        // away stays and one 110 away goes.
        if (!camera.orthographic && glm::length(glm::vec3(s) - eye) - s.w > camera.farClip)
            continue;
        visible.push_back(i);
    }
    return visible;
}

} // namespace hb
