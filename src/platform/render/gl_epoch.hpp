#pragma once

#include <cstdint>

namespace hb::gl {

// Which GL context is current, as a number that changes with every context our code makes.
// GPU objects remember the epoch they were made in and skip their glDelete calls when that
// context is gone (its destruction freed them already), so scene objects may outlive it.
uint64_t epoch();
void contextMadeCurrent(const void* context);
void contextDestroyed(const void* context);

} // namespace hb::gl
