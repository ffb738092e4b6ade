/*
 * Runs coroutines in slices between their waits. start() takes over the frame and runs it at once
 * to its first wait; the awaiter notes in the promise what it waits for, and the two passes resume
 * the entries that are due. Cancelling only marks an entry; sweep() frees marked and finished
 * frames, outside a pass and never while the frame is running.
 */
#include "platform/engine/routine.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/debug_log.hpp"

namespace hb {

namespace {
// Time comparisons tolerate the rounding of summed frame times, so that 240 frames of
// 1/60 s count as the full four seconds.
constexpr double kTimeSlack = 1e-9;
} // namespace

// After this returns the coroutine goes to its final suspend, so a failed routine counts as done
// and is swept like a finished one.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logLine(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        logLine("routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() { cancelAll(); }

void RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    entries_.push_back(std::make_unique<Entry>(Entry{h, owner, false, false}));
    resume(*entries_.back());
    sweep();
}

void RoutineScheduler::resume(Entry& e) {
    if (e.cancelled || e.handle.done()) return;
    // Cleared first, so that the wait just ended cannot make the routine due again; the next
    // awaiter sets its own.
    e.handle.promise().kind = WaitKind::None;
    e.running = true;
    e.handle.resume();
    e.running = false;
}

void RoutineScheduler::resumeDue(double now, uint64_t frame) {
    const size_t n = entries_.size(); // routines started during this pass wait for the next
    ++passDepth_;
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.handle.done()) continue;
        auto& p = e.handle.promise();
        // A wait begun in frame 7 is first looked at in frame 8, even a wait of zero seconds.
        if (p.suspendedFrame >= frame) continue;
        bool due = false;
        switch (p.kind) {
        case WaitKind::Seconds: due = now + kTimeSlack >= p.resumeAt; break;
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::Until: due = p.predicate && p.predicate(); break;
        // End-of-frame waits are left to resumeEndOfFrame().
        default: break;
        }
        if (due) resume(e);
    }
    --passDepth_;
    sweep();
}

void RoutineScheduler::resumeEndOfFrame(uint64_t frame) {
    const size_t n = entries_.size();
    ++passDepth_;
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.handle.done()) continue;
        auto& p = e.handle.promise();
        // A wait begun earlier in this same frame ends now; one begun during this pass stays for
        // the next, since each index is visited once.
        if (p.kind == WaitKind::EndOfFrame && p.suspendedFrame <= frame) resume(e);
    }
    --passDepth_;
    sweep();
}

void RoutineScheduler::cancel(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
    sweep();
}

void RoutineScheduler::cancelAll() {
    for (auto& e : entries_) e->cancelled = true;
    sweep();
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) {
        return !e->cancelled && !e->handle.done();
    }));
}

void RoutineScheduler::sweep() {
    if (passDepth_ > 0) return;
    // A routine that cancels itself is freed once it has suspended again.
    auto finished = [](const std::unique_ptr<Entry>& e) {
        return !e->running && (e->cancelled || e->handle.done());
    };
    std::vector<Routine::Handle> dead;
    for (auto& e : entries_)
        if (finished(e)) dead.push_back(e->handle);
    if (dead.empty()) return;
    // Entries go before their frames: a cancel made by a destructor sweeps again and must not find
    // these handles, or they would be destroyed twice.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    // Destroying a frame runs its locals' destructors, which may cancel more routines.
    for (auto h : dead) h.destroy();
}

} // namespace hb
