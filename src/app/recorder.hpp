#pragma once
#include <fstream>
#include <string>

namespace hb {
class Engine;

// Writes a played run as a replay: the player data and seed it started from, then per
// frame the keys that went down or up, the buttons pressed or held, and the frame time.
// Playing the file back (`--replay`) feeds the same inputs to the same frames.
class Recorder {
  public:
    bool open(const std::string& file, Engine& engine, uint64_t seed, const std::string& scene);
    bool active() const { return out_.is_open(); }
    void key(const std::string& name, bool down);
    void press(const std::string& path);
    void hold(const std::string& path, bool down);
    // Ends one frame of `dt` seconds.
    void frame(double dt);
    void close();

  private:
    void flushFrames();
    std::ofstream out_;
    double dt_ = -1.0;
    long pendingFrames_ = 0;
    std::string pendingPress_;
    bool firstFrame_ = true;
    std::string scene_;
};

} // namespace hb
