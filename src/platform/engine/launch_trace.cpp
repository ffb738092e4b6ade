/*
 * Keeps one process-wide record of launch phases: start() empties it and sets the zero point,
 * mark() and add() append to it while it is on, and report() prints what was gathered.
 */
#include "platform/engine/launch_trace.hpp"

#include <fmt/format.h>

namespace hb {

namespace {
struct State {
    bool on = false;
    LaunchTrace::Clock::time_point began{};
    LaunchTrace::Clock::time_point lastMark{};
    std::vector<LaunchTrace::Phase> phases;
};

State& state() {
    static State s;
    return s;
}

double seconds(LaunchTrace::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
} // namespace

void LaunchTrace::start(Clock::time_point began) {
    State& s = state();
    s.on = true;
    s.began = s.lastMark = began;
    s.phases.clear();
}

bool LaunchTrace::active() {
    return state().on;
}

void LaunchTrace::add(std::string_view name, Clock::time_point from) {
    State& s = state();
    if (!s.on)
        return;
    const auto now = Clock::now();
    // lastMark stays put, so this time is counted again in the next mark: an add of 0.2 s inside a
    // 1 s stretch still gives a 1 s mark.
    s.phases.push_back({std::string(name), seconds(now - from), seconds(now - s.began), true});
}

void LaunchTrace::mark(std::string_view name) {
    State& s = state();
    if (!s.on)
        return;
    const auto now = Clock::now();
    s.phases.push_back({std::string(name), seconds(now - s.lastMark), seconds(now - s.began), false});
    s.lastMark = now;
}

const std::vector<LaunchTrace::Phase>& LaunchTrace::phases() {
    return state().phases;
}

std::string LaunchTrace::report() {
    std::string out;
    for (const Phase& p : state().phases)
        out += fmt::format("{:8.1f} ms {:7.1f} ms  {}{}\n", p.endsAt * 1e3, p.seconds * 1e3,
                           p.nested ? "  . " : "", p.name);
    return out;
}

void LaunchTrace::stop() {
    // The phases are kept, so report() still works until the next start() clears them.
    state().on = false;
}

} // namespace hb
