/*
 * Builds the per-instance data that groupBatches appends for each draw item.
 */
#include "platform/render/draw_batch.hpp"

#include "platform/render/material.hpp"

namespace hb {

InstanceData instanceOf(const DrawItem& item) {
    InstanceData d;
    d.model = item.model;
    // The inverse transpose keeps normals perpendicular to surfaces under non-uniform scale.
    d.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    d.color = item.material ? item.material->color() : glm::vec4(1.0f);
    return d;
}

} // namespace hb
