#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/system.hpp"
#include "platform/services/service_settings.hpp"

namespace hb {

// The application as the operating system sees it: ending it, opening web pages in the
// player's browser, and the identity the store knows it by.
class AppServices : public System {
  public:
    void quit();

    // Opens the address in the browser through SDL (no shell is involved). Refuses
    // anything but a plain http or https address. Headless runs, and desktops without a
    // video subsystem, record the address instead of opening it. A refusal or a failed
    // open logs one line and returns false; nothing else changes.
    bool openWebPage(const std::string& address);
    // Every address asked for, in order (opened or recorded).
    const std::vector<std::string>& requestedPages() const { return requested_; }

    const std::string& packageIdentifier() { return store().packageIdentifier; }
    // Read from the settings file on first use.
    const StoreSettings& store();
    void setStore(StoreSettings s) { store_ = std::move(s); }

  private:
    std::optional<StoreSettings> store_;
    std::vector<std::string> requested_;
};

// Whether the game runs with a real desktop behind it (a window, a clipboard, a browser).
bool desktopPresent();

} // namespace hb
