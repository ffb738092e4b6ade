#pragma once
#include <string>
#include <string_view>

namespace hb {

// How much of a bad input an error line repeats: enough to recognise it, never a
// megabyte of someone's file in the log.
constexpr size_t kEchoLimit = 200;

// The text itself when short; else its first kEchoLimit bytes (cut at a character
// boundary) and how long it really was.
std::string clipEcho(std::string_view text, size_t limit = kEchoLimit);

} // namespace hb
