/*
 * Turns menu presses into a scene load or a quit. A load shows the loading object, requests the
 * scene and leaves a routine behind that undoes the display if this menu survives into the next
 * frame.
 */
#include "menus/MainMenu.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace hb {

void MainMenu::describe(Schema<MainMenu>& s) {
    s.field("Loading", &MainMenu::Loading);
    s.handler("LoadLevel", &MainMenu::LoadLevel).handler("Exit", &MainMenu::Exit);
}

void MainMenu::LoadLevel(std::string name) {
    if (GameObject* loading = Loading.get())
        loading->setActive(true);
    engine().loadScene(name);
    // Drops the watcher of an earlier press, so only the latest request is reported.
    stopAllRoutines();
    startRoutine(watchLoad(std::move(name)));
}

// A successful load destroys this component, and the routine with it, before it resumes.
Routine MainMenu::watchLoad(std::string name) {
    co_await nextFrame();
    if (GameObject* loading = Loading.get())
        loading->setActive(false);
    logLine("MainMenu: the scene '" + name + "' cannot be loaded; staying in the menu");
}

void MainMenu::Exit() {
    engine().service<AppServices>().quit();
}

} // namespace hb
