/*
 * Saves a typed name and, separately, copies the stored name to the plate and the label each
 * frame. The store is the only link between the two, so a save appears without a direct call.
 */
#include "garage/garajad.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "garage/typed_text.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void garajad::describe(Schema<garajad>& s) {
    s.field("yazi", &garajad::yazi).field("plaka", &garajad::plaka).field("asd", &garajad::asd);
    s.handler("SaveUsername", &garajad::SaveUsername);
}

void garajad::SaveUsername() {
    if (!yazi) {
        logLine("garajad: no input field (yazi)");
        return;
    }
    // The box gets the cleaned text back, so it displays exactly what is stored.
    yazi->text = cleanTypedText(yazi->text, kNameLength);
    PrefsStore::Get().WriteString(keys::profiladi, yazi->text);
    PrefsStore::Get().Flush();
}

void garajad::update() {
    const std::string name = PrefsStore::Get().ReadString(keys::profiladi);
    if (plaka) plaka->text = name;
    if (asd) asd->text = name;
}

} // namespace hb
