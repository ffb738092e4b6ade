/*
 * Copies the stored plate text to the text mesh each frame, so a newly saved plate appears without
 * notification.
 */
#include "garage/plakacek.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/render/text_mesh.hpp"

namespace hb {

void plakacek::describe(Schema<plakacek>& s) {
    s.field("plaka", &plakacek::plaka);
}

void plakacek::update() {
    if (plaka) plaka->text = PrefsStore::Get().ReadString(keys::username);
}

} // namespace hb
