#pragma once
#include <cstdint>

namespace hb {

// The item family code handed to the shop; its values index the shop's family lists.
enum class ItemType : std::int32_t {
    Ring = 0,
    Horn = 1,
    Guard = 2,
    Roof = 3,
    Exhaust = 4,
    Teker = 5,
    Sticker = 6,
};

} // namespace hb
