#pragma once
#include <chrono>
#include <string>

namespace hb {
class Engine;
class Recorder;

// For measuring a launch from outside: when the first frame of the first scene is on the
// screen, and how long the window stays open.
struct LaunchClock {
    std::chrono::steady_clock::time_point mainEntered = std::chrono::steady_clock::now();
    std::chrono::system_clock::time_point mainEnteredWall = std::chrono::system_clock::now();
    bool report = false;   // print the first frame's time on stdout
    double quitAfter = 0;  // > 0: close the window this many seconds after that frame
};

// Opens the window and plays until it is closed. Returns false (with the reason) when
// there is no display to open a window on, so that the caller can run headless.
// With a recorder, the run is written as a replay while it is played.
bool runDesktop(Engine& engine, const std::string& firstScene, int& exitCode, std::string* why,
                Recorder* recorder = nullptr, const LaunchClock& launch = {});
} // namespace hb
