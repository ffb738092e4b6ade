#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hb {

class Transform;

// Hears of every write that may move a watched transform in the world: a setter on it, a
// new parent, or a setter on any transform above it. A watcher that would otherwise compare
// change stamps of hundreds of still objects every step asks this list instead, and its
// work follows what moved.
//
// Each transform has at most one watch. A watched transform that is freed leaves its watch
// by itself, so the watch never holds a dangling transform.
class TransformWatch {
  public:
    TransformWatch() = default;
    ~TransformWatch();
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Watches `t` under `key`, which takeMoved hands back. False when another watch has it.
    bool add(Transform& t, uint32_t key);
    void remove(Transform& t);
    void clear();
    size_t size() const { return watched_.size(); }

    // The keys of the watched transforms written since the last take, each once, in the
    // order of their first write; the list starts again empty.
    void takeMoved(std::vector<uint32_t>& keys);

  private:
    friend class Transform;
    void noteMoved(Transform& t);
    void drop(Transform& t);

    std::vector<Transform*> watched_;
    std::vector<Transform*> moved_;
};

} // namespace hb
