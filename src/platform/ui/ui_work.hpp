#pragma once
#include <cstdint>

namespace hb {

// What the UI's bookkeeping costs, counted as it runs: how often the draw order is asked
// for and rebuilt, and how much of the scene each rebuild and each hit test looks at.
struct UiWork {
    uint64_t orderRequests = 0;     // draw-order lists asked for (painting, hit tests)
    uint64_t sorts = 0;             // draw-order lists rebuilt and sorted
    uint64_t objectsVisited = 0;    // scene objects looked at while rebuilding
    uint64_t componentsVisited = 0; // components type-checked (widget? control?)
    uint64_t parentSteps = 0;       // parent links walked (layers, owning controls)
    uint64_t widgetsChecked = 0;    // widgets looked at without a rebuild (layers, hit areas)
    uint64_t hitTests = 0;
};

} // namespace hb
