#pragma once
// Debug assertions: checked in the sanitizer build (HB_ASSERTS=1), gone elsewhere. They
// state what the engine's own bookkeeping guarantees, never what data may contain:
// bad data gets a message, a broken invariant stops the run where it broke.

namespace hb {
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
} // namespace hb

#if defined(HB_ASSERTS) && HB_ASSERTS
#define HB_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::hb::assertFailed(#cond, __FILE__, __LINE__))
#else
#define HB_ASSERT(cond) static_cast<void>(sizeof(!(cond))) // not evaluated
#endif
