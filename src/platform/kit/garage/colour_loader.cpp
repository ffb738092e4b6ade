/*
 * Paints a truck model from one stored number when the component wakes. The number is read,
 * limited to the colour table, applied to the listed materials and kept in `applied`. The store is
 * only read, so an out-of-range value stays there.
 */
#include "platform/kit/garage/colour_loader.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

void ColourLoader::describe(Schema<ColourLoader>& s) {
    s.field("carID", &ColourLoader::carID)
        .field("colorKey", &ColourLoader::colorKey)
        .field("colors", &ColourLoader::colors)
        .field("materials", &ColourLoader::materials)
        .field("applied", &ColourLoader::applied);
}

void ColourLoader::awake() {
    // The clamp below needs a colour to land on: an empty table would give it an upper bound of
    // -1.
    if (colors.empty()) return;
    const std::string key = colorKey + std::to_string(carID);
    const int stored = PrefsStore::Get().ReadInt(key);
    // With 5 colours a stored 9 becomes 4 and a stored -2 becomes 0.
    const int id = std::clamp(stored, 0, static_cast<int>(colors.size()) - 1);
    if (id != stored)
        logLine("ColourLoader: " + key + " " + std::to_string(stored) + " is not a colour (0 to " +
                std::to_string(colors.size() - 1) + "); colour " + std::to_string(id) + " is used");
    for (auto& m : materials)
        if (m) m->setColor(colors[static_cast<size_t>(id)]);
    applied = id;
}

} // namespace hb
