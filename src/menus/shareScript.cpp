/*
 * Joins a fixed sentence to the listing address from giris and passes the text to a share request
 * when the handler runs.
 */
#include "menus/shareScript.hpp"

#include "menus/giris.hpp"
#include "platform/services/share_sheet.hpp"

namespace hb {

void shareScript::describe(Schema<shareScript>& s) {
    s.handler("Share", &shareScript::Share);
}

std::string shareScript::shareText() {
    return "Install this amazing game! " + giris::listingAddress();
}

void shareScript::Share() {
    ShareRequest().setText(shareText()).share();
}

} // namespace hb
