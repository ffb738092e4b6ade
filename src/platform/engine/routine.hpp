#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hb {

class Component;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

// A timed sequence: a coroutine that a component starts and owns. Write it as a member
// function returning Routine and use `co_await wait(s)`, `co_await nextFrame()`,
// `co_await endOfFrame()` or `co_await until(pred)`. Take parameters by value: the
// body runs long after the call that created it.
class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double resumeAt = 0.0;
        uint64_t suspendedFrame = 0;
        std::function<bool()> predicate;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

// The clock the awaiters read: one snapshot per frame, kept by the engine.
double routineClockTime();
uint64_t routineClockFrame();

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.kind = WaitKind::Seconds;
        p.resumeAt = routineClockTime() + seconds;
        p.suspendedFrame = routineClockFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().kind = WaitKind::NextFrame;
        h.promise().suspendedFrame = routineClockFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().kind = WaitKind::EndOfFrame;
        h.promise().suspendedFrame = routineClockFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().kind = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
        h.promise().suspendedFrame = routineClockFrame();
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitUntil until(std::function<bool()> predicate) { return {std::move(predicate)}; }

// Runs every live routine; the engine owns one. A routine never resumes in the frame
// in which it suspended, except for endOfFrame.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void start(Component* owner, Routine routine);
    // Main pass (after update): timed, next-frame and predicate waits.
    void resumeDue(double now, uint64_t frame);
    // End-of-frame pass.
    void resumeEndOfFrame(uint64_t frame);
    void cancel(const Component* owner);
    void cancelAll();
    size_t count() const;

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        bool cancelled = false;
        bool running = false;
    };
    void resume(Entry& e);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    // While a pass walks entries_ by index nothing may be erased from it: a routine
    // that stops other routines or hides objects only marks them; the pass sweeps.
    int passDepth_ = 0;
};

} // namespace hb
