/*
 * Checks that UTF-8 text is shortened and counted by whole characters, not bytes.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_text.hpp"

namespace hb {
namespace {

TEST(UiText, BackspaceRemovesOneWholeCharacter) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : {Case{"", ""}, Case{"ab", "a"}, Case{"aş", "a"}, Case{"a€", "a"},
                          Case{"a😀", "a"}, Case{"ğ", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dropLastCharacter(c.in), c.out);
    }
    // Five letters, a space and an emoji: 7 characters in 12 bytes.
    EXPECT_EQ(utf8Length("Şoför 😀"), 7u);
}

} // namespace
} // namespace hb
