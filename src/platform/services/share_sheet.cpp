/*
 * Copies shared text to the clipboard through SDL and confirms it with a notice; ShareRequest just
 * carries the text to the ShareSheet service.
 */
#include "platform/services/share_sheet.hpp"

#include <SDL.h>

#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/transient_notice.hpp"

namespace hb {

void ShareSheet::share(const std::string& text) {
    // Recorded and counted first, so a share whose copy fails still counts, though it shows no
    // notice.
    lastShared_ = text;
    ++count_;
    if (!desktopPresent()) {
        logLine("shared (no desktop, clipboard left alone): " + text);
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        logLine(std::string("the text cannot be copied to the clipboard: ") + SDL_GetError());
        return;
    }
    if (Scene* scene = engine().scene())
        TransientNotice::show(*scene, "SharedNotice", "Copied");
}

void ShareRequest::share() const {
    engine().service<ShareSheet>().share(text_);
}

} // namespace hb
