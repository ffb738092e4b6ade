#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace hb {

// One round: a child process opens the player data file, then writes and flushes numbered
// generations in a loop, telling the parent each generation once its Flush has returned.
// The parent kills it with SIGKILL at a random moment (sometimes before the first flush,
// sometimes in the middle of one), reopens the file and checks that every reported
// generation is there, that no generation is half written, that keys erased by a flushed
// EraseAll stay erased, and that the file passes a full integrity check.
struct KillRoundResult {
    int reportedGeneration = 0;      // the last generation the child reported as flushed
    int foundGeneration = 0;         // the generation found after reopening
    bool killedBeforeReport = false; // no report arrived in this round
    std::string failure;             // empty when every check passed
};

// expectedGeneration is what the previous round found (0 for a new file).
KillRoundResult runKillRound(const std::filesystem::path& file, int expectedGeneration,
                             std::mt19937& rng);

} // namespace hb
