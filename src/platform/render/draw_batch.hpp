#pragma once

#include "platform/render/draw_item.hpp"
#include "platform/render/mesh.hpp"

#include <span>
#include <vector>

namespace hb {

// A run of draw items drawn by one instanced call with the state of its first item.
struct DrawBatch {
    size_t leader = 0;        // index of the item whose mesh, material and state are used
    size_t firstInstance = 0; // where its instances start in the pass's instance list
    GLsizei count = 0;
};

InstanceData instanceOf(const DrawItem& item);

// Appends an instance for each item in `order` and groups neighbours for which
// `joins(previous, next)` (two item indices) holds into one batch.
template <class Joins>
std::vector<DrawBatch> groupBatches(std::span<const DrawItem> items, std::span<const size_t> order,
                                    Joins&& joins, std::vector<InstanceData>& instances) {
    std::vector<DrawBatch> batches;
    for (size_t i : order) {
        if (batches.empty() || !joins(batches.back().leader, i))
            batches.push_back({i, instances.size(), 0});
        instances.push_back(instanceOf(items[i]));
        ++batches.back().count;
    }
    return batches;
}

} // namespace hb
