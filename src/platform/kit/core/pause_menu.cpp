/*
 * Switches between running and paused, with `paused` as the one record of which it is. Key, pad
 * and bound handlers all go through pause and resume, which change the engine's time, the panel
 * and the pause button together. Restarting or quitting resumes first and then loads a scene;
 * onDestroy covers a menu removed while still paused.
 */
#include "platform/kit/core/pause_menu.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"

namespace hb {

void PauseMenu::describe(Schema<PauseMenu>& s) {
    s.field("panel", &PauseMenu::panel)
        .field("pauseButton", &PauseMenu::pauseButton)
        .field("keyboardHelp", &PauseMenu::keyboardHelp)
        .field("key", &PauseMenu::key)
        .field("padButton", &PauseMenu::padButton)
        .field("menuScene", &PauseMenu::menuScene)
        .field("paused", &PauseMenu::paused)
        .field("controlType", &PauseMenu::controlType);
    s.handler("pause", &PauseMenu::pause)
        .handler("resume", &PauseMenu::resume)
        .handler("togglePause", &PauseMenu::togglePause)
        .handler("restart", &PauseMenu::restart)
        .handler("quitToMenu", &PauseMenu::quitToMenu);
}

// The control type is copied once, so a later change does not alter the help shown. Without
// DrivingControls in the scene, the menu's own `controlType` stands.
void PauseMenu::start() {
    if (auto* controls = gameObject().scene().findObjectOfType<DrivingControls>())
        controlType = controls->controllType;
    if (keyboardHelp)
        keyboardHelp->setActive(controlType == InputType::Keyboard);
    if (panel)
        panel->setActive(paused);
}

void PauseMenu::update() {
    const Input& in = input();
    if (in.getKeyDown(key) || in.getKeyDown(padButton))
        togglePause();
}

void PauseMenu::pause() {
    // A repeated call stops here, so each hold on time is matched by one release.
    if (paused)
        return;
    paused = true;
    engine().holdTime(this);
    if (panel)
        panel->setActive(true);
    if (pauseButton)
        pauseButton->setActive(false);
}

void PauseMenu::resume() {
    if (!paused)
        return;
    paused = false;
    engine().releaseTime(this);
    if (panel)
        panel->setActive(false);
    if (pauseButton)
        pauseButton->setActive(true);
}

void PauseMenu::togglePause() {
    if (paused)
        resume();
    else
        pause();
}

void PauseMenu::leave(const std::string& scene) {
    resume();
    engine().loadScene(scene);
}

void PauseMenu::restart() {
    leave(engine().activeSceneName());
}

void PauseMenu::quitToMenu() {
    leave(menuScene);
}

void PauseMenu::onDestroy() {
    if (paused) {
        paused = false;
        // At shutdown there may be no current engine left to release time on.
        if (auto* e = Engine::current())
            e->releaseTime(this);
    }
}

} // namespace hb
