/*
 * Prints the failed condition and its place, then flushes stderr because abort need not.
 */
#include "platform/engine/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace hb {

void assertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "haulbay: assertion failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace hb
