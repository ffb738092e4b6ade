/*
 * Copies the company name from the store into the text mesh once, at start; nothing here follows a
 * later change of the name.
 */
#include "garage/sirketcek.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void sirketcek::describe(Schema<sirketcek>& s) {
    s.field("plaka", &sirketcek::plaka).field("isim", &sirketcek::isim).field("veri", &sirketcek::veri);
}

void sirketcek::start() {
    if (isim) isim->text = PrefsStore::Get().ReadString(keys::companyname);
}

} // namespace hb
