/*
 * Keeps one list of watched transforms and one of those written since the last take. A flag on the
 * transform keeps it from entering the second list twice, and an index stored on it lets it leave
 * the first without a search. takeMoved empties the second list and lowers the flags, so the next
 * write is noted again.
 */
#include "platform/engine/transform_watch.hpp"

#include <algorithm>

#include "platform/engine/transform.hpp"

namespace hb {

TransformWatch::~TransformWatch() {
    clear();
}

bool TransformWatch::add(Transform& t, uint32_t key) {
    if (t.watch_ == this) {
        t.watchKey_ = key;
        return true;
    }
    if (t.watch_)
        return false;
    t.watch_ = this;
    t.watchKey_ = key;
    t.watchIndex_ = static_cast<uint32_t>(watched_.size());
    t.moveNoted_ = false;
    watched_.push_back(&t);
    t.countWatched(+1);
    return true;
}

void TransformWatch::remove(Transform& t) {
    if (t.watch_ != this)
        return;
    t.countWatched(-1);
    drop(t);
}

// Leaves the counts above alone: a transform being freed may have freed ancestors.
void TransformWatch::drop(Transform& t) {
    const uint32_t i = t.watchIndex_;
    // Fills the gap with the last entry, which then needs its new index: dropping entry 1 of 4
    // moves entry 3 to slot 1.
    if (i + 1 != watched_.size()) {
        watched_[i] = watched_.back();
        watched_[i]->watchIndex_ = i;
    }
    watched_.pop_back();
    if (t.moveNoted_)
        std::erase(moved_, &t);
    t.watch_ = nullptr;
    t.moveNoted_ = false;
}

void TransformWatch::clear() {
    while (!watched_.empty())
        remove(*watched_.back());
    moved_.clear();
}

void TransformWatch::noteMoved(Transform& t) {
    if (t.moveNoted_)
        return;
    t.moveNoted_ = true;
    moved_.push_back(&t);
}

void TransformWatch::takeMoved(std::vector<uint32_t>& keys) {
    keys.clear();
    for (Transform* t : moved_) {
        keys.push_back(t->watchKey_);
        t->moveNoted_ = false;
    }
    moved_.clear();
}

} // namespace hb
