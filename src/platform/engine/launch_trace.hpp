#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Where the time of a launch goes, for `--launch-times`: phases in the order they ended, each
// with its own length. Off unless started; recording costs a clock read per phase.
class LaunchTrace {
  public:
    using Clock = std::chrono::steady_clock;
    struct Phase {
        std::string name;
        double seconds = 0;
        double endsAt = 0; // since the trace began
        bool nested = false; // timed inside the mark that follows it
    };

    static void start(Clock::time_point began);
    static bool active();
    // Records a phase that ran from `from` until now.
    static void add(std::string_view name, Clock::time_point from);
    // Records the time since the previous mark (or the start) as a phase.
    static void mark(std::string_view name);
    static const std::vector<Phase>& phases();
    // One line per phase: end time, length, name.
    static std::string report();
    static void stop();
};

// Times the scope as one phase of the launch while a trace runs.
class LaunchPhase {
  public:
    explicit LaunchPhase(std::string name) : name_(std::move(name)) {}
    ~LaunchPhase() { LaunchTrace::add(name_, from_); }
    LaunchPhase(const LaunchPhase&) = delete;
    LaunchPhase& operator=(const LaunchPhase&) = delete;

  private:
    std::string name_;
    LaunchTrace::Clock::time_point from_ = LaunchTrace::Clock::now();
};

} // namespace hb
