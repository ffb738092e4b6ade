/*
 * Keeps logged lines in memory and hands out the unread ones through a read position; logLine
 * sends text to the current engine's log, or to stderr without one.
 */
#include "platform/engine/debug_log.hpp"

#include <cstdio>

#include "platform/engine/engine.hpp"

namespace hb {

void DebugLog::write(std::string line) {
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

std::vector<std::string> DebugLog::takeNew() {
    std::vector<std::string> out(lines_.begin() + static_cast<long>(read_), lines_.end());
    read_ = lines_.size();
    return out;
}

void DebugLog::clear() {
    lines_.clear();
    // Must go back with the lines, or takeNew would start past the end.
    read_ = 0;
}

void logLine(std::string line) {
    if (Engine* e = Engine::current()) e->log().write(std::move(line));
    else std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace hb
