#pragma once
#include <string>

namespace hb {
class Engine;
class Recorder;
// Opens the window and plays until it is closed. Returns false (with the reason) when
// there is no display to open a window on, so that the caller can run headless.
// With a recorder, the run is written as a replay while it is played.
bool runDesktop(Engine& engine, const std::string& firstScene, int& exitCode, std::string* why,
                Recorder* recorder = nullptr);
} // namespace hb
