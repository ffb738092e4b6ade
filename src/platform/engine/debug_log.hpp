#pragma once
#include <string>
#include <vector>

namespace hb {

// The debug log: single lines of exact text. Lines are kept so that tests and the
// console can read them back; the desktop game also echoes them to stderr.
class DebugLog {
  public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines written since the previous call.
    std::vector<std::string> takeNew();
    void clear();
    bool echo = false;

  private:
    std::vector<std::string> lines_;
    size_t read_ = 0;
};

// Writes to the running engine's log (stderr when no engine exists).
void logLine(std::string line);

} // namespace hb
