#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hb {

// One stored value: a key holds exactly one of these types at a time.
using StoredValue = std::variant<std::int32_t, float, std::string>;

using StoredRows = std::vector<std::pair<std::string, StoredValue>>;

// A row to write; a null value means the row is removed.
struct StoreRowRef {
    std::string_view key;
    const StoredValue* value = nullptr;
};

// Everything that changed since the last write, applied as one transaction:
// first every row is removed when eraseAll is set, then the rows are written.
struct StoreBatch {
    bool eraseAll = false;
    std::vector<StoreRowRef> rows;

    bool empty() const { return !eraseAll && rows.empty(); }
};

} // namespace hb
