// Kills a writer of the player data file many times at random moments and checks after
// each kill that nothing flushed was lost and the file is intact.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <CLI/CLI.hpp>

#include "kill_round.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Kill a player data writer at random moments and check the file each time"};
    int rounds = 1000;
    std::string dir;
    // The seed is printed with the settings below, so a failing run's delays can be drawn again
    // with --seed.
    unsigned seed = std::random_device{}();
    app.add_option("--rounds", rounds, "number of kills")->check(CLI::PositiveNumber);
    app.add_option("--dir", dir, "folder for the file (default: a new temporary folder)");
    app.add_option("--seed", seed, "random seed, to repeat a run");
    // The macro returns from main itself after --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    namespace fs = std::filesystem;
    bool ownDir = dir.empty();
    if (ownDir) {
        std::string pattern = (fs::temp_directory_path() / "prefs-stress-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern needs a writable buffer and
        // is copied to dir only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        dir = pattern;
    }
    const fs::path file = fs::path(dir) / "prefs.db";
    std::mt19937 rng(seed);
    std::printf("player data kill test: %d rounds, seed %u, file %s\n", rounds, seed, file.c_str());

    int generation = 0, failures = 0, beforeReport = 0, landedUnreported = 0;
    long long flushes = 0;
    for (int round = 1; round <= rounds; ++round) {
        // The highest generation found so far goes in as the least this round must find.
        const hb::KillRoundResult r = hb::runKillRound(file, generation, rng);
        if (!r.failure.empty()) {
            ++failures;
            std::printf("round %d: FAILED: %s\n", round, r.failure.c_str());
            if (r.foundGeneration == 0 && r.reportedGeneration > 0) {
                break; // the file is gone or unreadable: later rounds would only repeat it
            }
        }
        // A failed round can report 0 or an older generation; the clamp keeps it from subtracting
        // flushes already counted.
        flushes += std::max(0, r.foundGeneration - generation);
        beforeReport += r.killedBeforeReport ? 1 : 0;
        landedUnreported += r.foundGeneration > r.reportedGeneration ? 1 : 0;
        // Taking the maximum keeps a round that lost data from lowering what later rounds must
        // find.
        generation = std::max(generation, r.foundGeneration);
        if (round % 100 == 0) {
            std::printf("  %d rounds, generation %d, %d failures\n", round, generation, failures);
            // Progress shows at once even when the output goes to a pipe or a file.
            std::fflush(stdout);
        }
    }
    std::printf("kills: %d; flushed generations: %lld; kills before the first report of a "
                "round: %d; commits that landed but were killed before their report: %d\n",
                rounds, flushes, beforeReport, landedUnreported);
    std::printf("lost flushes, torn flushes, resurrected keys, damaged opens, integrity "
                "failures: %d\n",
                failures);
    std::printf("%d passed, %d failed\n", rounds - failures, failures);
    // Only a folder created here is deleted, and only when no round failed, so a damaged file
    // stays available for study. The error code keeps a failed removal from throwing and changing
    // the exit status.
    if (ownDir && failures == 0) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    } else if (failures > 0) {
        std::printf("file kept at %s\n", file.c_str());
    }
    return failures == 0 ? 0 : 1;
}
