// The count-up clock of the timed yards.
#include "level/Timer.hpp"

#include "menu_fixture.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

TEST(TimerText, TwoDigitsAtLeastForEachPart) {
    struct Case {
        int32_t minutes, seconds, fraction;
        const char* text;
    };
    // Two digits are a minimum width and not a limit: 5 is padded to "05", while 100 and INT32_MAX
    // minutes are printed in full.
    for (const Case& c : {Case{0, 0, 0, "00 : 00 : 00"}, Case{5, 9, 10, "05 : 09 : 10"},
                          Case{59, 59, 99, "59 : 59 : 99"}, Case{100, 0, 7, "100 : 00 : 07"},
                          Case{INT32_MAX, 1, 2, "2147483647 : 01 : 02"}})
        EXPECT_EQ(Timer::text(c.minutes, c.seconds, c.fraction), c.text);
}

class TimerTest : public MenuTest {};

TEST_F(TimerTest, CountsUpFromItsStart) {
    load("count_up");
    // 3690 frames at 60 a second are 61.5 s. The spare half second keeps rounding from tipping the
    // seconds, and the hundredths are left out of the comparison.
    frames(60 * 61 + 30);
    const std::string shown = at<Label>("/Text")->text;
    EXPECT_EQ(shown.substr(0, 10), "01 : 01 : ") << shown;
}

} // namespace
} // namespace hb::test
