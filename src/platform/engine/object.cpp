/*
 * Gives each live object a table slot and frees it on retire() or destruction, whichever comes
 * first.
 */
#include "platform/engine/object.hpp"

#include "platform/engine/assert.hpp"

namespace hb {

ObjectTable& ObjectTable::instance() {
    static ObjectTable table;
    return table;
}

// Slot 0 is filled here so that add() never hands it out.
ObjectTable::ObjectTable() { slots_.resize(1); }

Handle ObjectTable::add(Object* o) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = o;
    ++live_;
    // When slot 5 is reused after generation 0, the new handle is {5, 1} and {5, 0} stays dead.
    return {index, s.generation};
}

void ObjectTable::remove(Handle h) {
    // A stale handle is ignored, so its slot is not freed twice.
    if (get(h) == nullptr) return;
    Slot& s = slots_[h.index];
    HB_ASSERT(live_ > 0);
    s.object = nullptr;
    ++s.generation; // stale handles stop matching
    free_.push_back(h.index);
    --live_;
}

Object::Object() : handle_(ObjectTable::instance().add(this)) {}

Object::~Object() { retire(); }

void Object::retire() {
    if (handle_.index == 0) return;
    ObjectTable::instance().remove(handle_);
    handle_ = {};
}

} // namespace hb
