/*
 * Collects the company profile and writes it to the store, where profilcek picks up the names and
 * logo flags. Names, logo and the saved mark are written by separate handlers, so none of them
 * implies the others.
 */
#include "garage/profilsistem.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "garage/typed_text.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void profilsistem::describe(Schema<profilsistem>& s) {
    s.field("name", &profilsistem::name)
        .field("company", &profilsistem::company)
        .field("ilkmenu", &profilsistem::ilkmenu)
        .field("endmenu", &profilsistem::endmenu);
    s.handler("SaveUsername", &profilsistem::SaveUsername)
        .handler("logobir", &profilsistem::logobir)
        .handler("logoiki", &profilsistem::logoiki)
        .handler("logouc", &profilsistem::logouc)
        .handler("profilsave", &profilsistem::profilsave)
        .handler("exitss", &profilsistem::exitss);
}

void profilsistem::SaveUsername() {
    // Both fields are required, so one missing field means neither name is stored.
    if (!name || !company) {
        logLine("profilsistem: no input fields (name, company)");
        return;
    }
    PrefsStore& p = PrefsStore::Get();
    name->text = cleanTypedText(name->text, kNameLength);
    company->text = cleanTypedText(company->text, kNameLength);
    p.WriteString(keys::profilename, name->text);
    p.WriteString(keys::companyname, company->text);
    p.Flush();
}

// Raises one flag and clears the other two, so that one logo reads 1 as profilcek::kontrols()
// expects. The chosen key must come first; the order of the others does not matter. Unlike
// SaveUsername and profilsave, it does not flush.
static void chooseLogo(const char* chosen, const char* other1, const char* other2) {
    PrefsStore& p = PrefsStore::Get();
    p.WriteInt(chosen, 1);
    p.WriteInt(other1, 0);
    p.WriteInt(other2, 0);
}

void profilsistem::logobir() {
    chooseLogo(keys::logobir, keys::logoiki, keys::logouc);
}
void profilsistem::logoiki() {
    chooseLogo(keys::logoiki, keys::logobir, keys::logouc);
}
void profilsistem::logouc() {
    chooseLogo(keys::logouc, keys::logobir, keys::logoiki);
}

// Sets the mark only; text typed in the fields is stored by SaveUsername.
void profilsistem::profilsave() {
    PrefsStore::Get().WriteInt(keys::profilkontrol, 1);
    PrefsStore::Get().Flush();
}

void profilsistem::exitss() {
    engine().requestQuit();
}

} // namespace hb
