/*
 * Logs each scene fault once, with report() wording an unset field and passing it to fault().
 */
#include "platform/engine/missing_refs.hpp"

#include <algorithm>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

void MissingRefs::report(const Component& owner, const std::string& field) {
    fault(owner, field + " is not set");
}

void MissingRefs::fault(const Component& owner, const std::string& fault) {
    // Only the text is compared, so a different owner does not make a fault new.
    if (std::find(reported_.begin(), reported_.end(), fault) != reported_.end())
        return;
    reported_.push_back(fault);
    const std::string type = owner.type() ? owner.type()->name : std::string("component");
    logLine(type + " on " + owner.gameObject().name() + ": " + fault);
}

} // namespace hb
