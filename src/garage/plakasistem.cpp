/*
 * Cleans the typed plate text and stores it under the key plakacek polls, which is how it reaches
 * the truck.
 */
#include "garage/plakasistem.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "garage/typed_text.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void plakasistem::describe(Schema<plakasistem>& s) {
    s.field("yazi", &plakasistem::yazi);
    s.handler("SaveUsername", &plakasistem::SaveUsername);
}

void plakasistem::SaveUsername() {
    if (!yazi) {
        logLine("plakasistem: no input field (yazi)");
        return;
    }
    // Written back to the box first, so the box and the store hold the same text.
    yazi->text = cleanTypedText(yazi->text, kPlateLength);
    PrefsStore::Get().WriteString(keys::username, yazi->text);
    PrefsStore::Get().Flush();
}

} // namespace hb
