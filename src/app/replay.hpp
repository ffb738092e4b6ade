#pragma once
#include <iosfwd>
#include <string>

namespace hb {
class Engine;

// A replay is a console script: the seed, the data file, the scene and the inputs of
// every frame (`key`, `drive`, `press`, `dt`, `frames`...). Playing one runs it headless
// and prints the outcome line, which two runs of the same replay print identically.
int playReplay(Engine& engine, const std::string& file, std::ostream& out, std::ostream& err);
std::string replayOutcome(Engine& engine);

} // namespace hb
