/*
 * Ends the game, opens web pages and keeps the store settings, which are loaded on first need
 * unless setStore supplied them before. An address has to pass the scheme check, is then recorded,
 * and reaches SDL last.
 */
#include "platform/services/app_services.hpp"

#include <SDL.h>

#include "platform/engine/engine.hpp"
#include "platform/services/web_address.hpp"

namespace hb {

bool desktopPresent() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void AppServices::quit() {
    engine().requestQuit();
}

const StoreSettings& AppServices::store() {
    if (!store_) {
        std::string problem;
        store_ = loadStoreSettings(settingsFile(), &problem);
        if (!problem.empty())
            logLine(problem);
    }
    return *store_;
}

bool AppServices::openWebPage(const std::string& address) {
    if (!isOpenableWebAddress(address)) {
        logLine("web page not opened: '" + address + "' is not an http or https address");
        return false;
    }
    // Recorded before the attempt, so an address SDL fails to open is still listed, while a
    // refused one is not.
    requested_.push_back(address);
    if (!desktopPresent()) {
        logLine("web page (not opened without a desktop): " + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        logLine("web page not opened: " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace hb
