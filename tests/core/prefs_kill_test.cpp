#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "../platform/store/store_test_folder.hpp"
#include "kill_round.hpp"

namespace hb {
namespace {

using PrefsKillTest = testing::StoreTestFolder;

// A writer killed at random moments never loses a flushed generation, never leaves half a
// flush, never brings back erased keys and never damages the file. prefs_stress runs the
// same rounds a thousand times.
TEST_F(PrefsKillTest, KilledWriterLosesNothingFlushed) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int generation = 0;
    int reported = 0;
    for (int round = 0; round < 20; ++round) {
        const KillRoundResult r = runKillRound(file, generation, rng);
        ASSERT_EQ(r.failure, "") << "round " << round;
        generation = r.foundGeneration;
        reported += r.killedBeforeReport ? 0 : 1;
    }
    EXPECT_GT(generation, 0);
    EXPECT_GT(reported, 0);
}

} // namespace
} // namespace hb
