#include "menus/giris.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/web_address.hpp"

namespace hb {

void giris::describe(Schema<giris>& s) {
    s.handler("exitt", &giris::exitt)
        .handler("AC", &giris::AC)
        .handler("more", &giris::more)
        .handler("rate", &giris::rate);
}

// The identifier is encoded like every query value: the same text for any identifier a
// store accepts, and no way for an odd one to add parameters.
std::string giris::listingAddress() {
    AppServices& app = engine().service<AppServices>();
    return webAddress(app.store().addressPrefix, "/store/apps/details",
                      {{"id", app.packageIdentifier()}});
}

std::string giris::developerAddress() {
    AppServices& app = engine().service<AppServices>();
    return webAddress(app.store().addressPrefix, "/store/apps/developer",
                      {{"id", app.store().developerName}, {"gl", "TR"}});
}

void giris::exitt() {
    engine().service<AppServices>().quit();
}

void giris::AC() {
    engine().loadScene("giris");
}

void giris::more() {
    engine().service<AppServices>().openWebPage(developerAddress());
}

void giris::rate() {
    engine().service<AppServices>().openWebPage(listingAddress());
}

} // namespace hb
