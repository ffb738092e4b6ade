/*
 * Checks that store keys are built by plainly joining words and numbers, with signs kept and no
 * padding.
 */
#include "platform/store/prefs_key.hpp"

#include <gtest/gtest.h>

#include "core/prefs_keys.hpp"

namespace hb {
namespace {

TEST(PrefsKey, ConcatenatesWordsAndDecimalNumbersWithoutSeparators) {
    EXPECT_EQ(prefsKey(1, "Rings", 10), "1Rings10");
    EXPECT_EQ(prefsKey(11, "Rings", 0), "11Rings0");
    // Without separators, the position of the word alone keeps these apart: "1Rings10" against
    // "11Rings0".
    EXPECT_NE(prefsKey(1, keys::Rings, 10), prefsKey(11, keys::Rings, 0));
    EXPECT_EQ(prefsKey(keys::TruckMinutes, 7), "TruckMinutes7");
    EXPECT_EQ(prefsKey(2, keys::Horn, 4), "2Horn4");
    EXPECT_EQ(prefsKey(-3, std::string("Horn"), -40), "-3Horn-40");
    EXPECT_EQ(prefsKey(keys::Star, 2147483647LL), "Star2147483647");
    EXPECT_EQ(prefsKey(std::string_view("bir")), "bir");
}

} // namespace
} // namespace hb
