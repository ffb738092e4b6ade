#pragma once

#include "platform/engine/scene.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hb {

// Components of one kind that registered themselves, handed out in scene order (depth first,
// file order, an object's components in their order). Sorted again only after an addition or
// when things in the scene changed places, never by walking the scene: objects made or
// destroyed elsewhere leave the order among these as it was.
template <class T> class SceneOrderList {
  public:
    void add(T& c) {
        if (std::find(items_.begin(), items_.end(), &c) != items_.end())
            return;
        items_.push_back(&c);
        sorted_ = false;
    }
    // The others keep their order.
    void remove(T& c) {
        auto it = std::find(items_.begin(), items_.end(), &c);
        if (it != items_.end())
            items_.erase(it);
    }
    // In the order of `scene`, the one scene that is live. Changed by the next add or remove:
    // walk a copy when calls made on the way may register or unregister components.
    const std::vector<T*>& inOrder(Scene& scene) {
        const uint64_t stamp = scene.reorderStamp();
        if (!sorted_ || stamp != stamp_) {
            std::sort(items_.begin(), items_.end(),
                      [](const T* a, const T* b) { return a->sceneOrder() < b->sceneOrder(); });
            stamp_ = stamp;
            sorted_ = true;
        }
        return items_;
    }
    size_t size() const { return items_.size(); }

  private:
    std::vector<T*> items_;
    uint64_t stamp_ = 0;
    bool sorted_ = true;
};

} // namespace hb
