#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hb {

// A weak identity: index into the process-wide object table plus the generation of
// the slot. Index 0 is never handed out, so a zero handle means "nothing".
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // False once destroyed; the memory may still exist until the end of the frame.
    bool alive() const { return handle_.index != 0; }

  protected:
    // Drops the object from the table: every Ref to it reads null from now on.
    void retire();

  private:
    Handle handle_;
};

// Slot table behind Ref. Single-threaded by design: the frame loop owns it.
class ObjectTable {
  public:
    static ObjectTable& instance();
    Handle add(Object* o);
    void remove(Handle h);
    Object* get(Handle h) const {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return live_; }

  private:
    ObjectTable();
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace hb
