/*
 * Keeps one camera object of a list active and remembers the player's pick. next() and previous()
 * go through choose(), which shows the camera and stores its index; select() alone only shows. On
 * start a stored index that fits the list replaces the scene's own.
 */
#include "platform/kit/cameras/camera_switcher.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void CameraSwitcher::describe(Schema<CameraSwitcher>& s) {
    s.field("cameras", &CameraSwitcher::cameras)
        .field("index", &CameraSwitcher::index)
        .field("allowSwitch", &CameraSwitcher::allowSwitch)
        .field("prefsKey", &CameraSwitcher::prefsKey);
    s.handler("next", &CameraSwitcher::next)
        .handler("previous", &CameraSwitcher::previous)
        .handler("select", &CameraSwitcher::select)
        .handler("setAllowSwitch", &CameraSwitcher::setAllowSwitch);
}

void CameraSwitcher::start() {
    if (!prefsKey.empty()) {
        // A choice this scene cannot show (stored where there were more cameras, or a
        // damaged store) leaves the scene's own choice.
        const int stored = PrefsStore::Get().ReadInt(prefsKey, index);
        if (stored >= 0 && stored < static_cast<int>(cameras.size()))
            index = stored;
    }
    // Uses select() rather than choose(), so loading a scene writes nothing to the store.
    select(index);
}

void CameraSwitcher::next() {
    if (allowSwitch)
        choose(index + 1);
}

void CameraSwitcher::previous() {
    if (allowSwitch)
        choose(index - 1);
}

void CameraSwitcher::choose(int i) {
    select(i);
    // Runs after select(), so the index written is already wrapped into range.
    if (!prefsKey.empty() && !cameras.empty())
        PrefsStore::Get().WriteInt(prefsKey, index);
}

void CameraSwitcher::select(int i) {
    const int n = static_cast<int>(cameras.size());
    if (n == 0)
        return;
    // The remainder of a negative number is negative in C++, hence the second step: with three
    // cameras, -1 gives 2 and 3 gives 0.
    index = ((i % n) + n) % n;
    // Hide first, then show, so that at no point two cameras draw.
    for (int k = 0; k < n; ++k)
        if (k != index && cameras[static_cast<size_t>(k)])
            cameras[static_cast<size_t>(k)]->setActive(false);
    if (GameObject* shown = cameras[static_cast<size_t>(index)].get())
        shown->setActive(true);
}

Camera* CameraSwitcher::current() const {
    // The index is a public field and may be out of range until select() has wrapped it.
    if (index < 0 || index >= static_cast<int>(cameras.size()))
        return nullptr;
    GameObject* g = cameras[static_cast<size_t>(index)].get();
    return g ? g->getComponentInChildren<Camera>() : nullptr;
}

} // namespace hb
