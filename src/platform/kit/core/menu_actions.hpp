#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace hb {

// The kit's plain menu buttons: go to a scene, show or hide a panel, leave the game.
class MenuActions : public Component {
  public:
    static void describe(Schema<MenuActions>& s) {
        s.handler("loadScene", &MenuActions::loadScene)
            .handler("show", &MenuActions::show)
            .handler("hide", &MenuActions::hide)
            .handler("quit", &MenuActions::quit);
    }
    // Scene names are checked by the engine; a bad one is logged and nothing happens.
    void loadScene(std::string name) { engine().loadScene(name); }
    // `path` is "/Root/Child" within this scene.
    void show(std::string path) { setShown(path, true); }
    void hide(std::string path) { setShown(path, false); }
    void quit() { engine().requestQuit(); }

  private:
    void setShown(const std::string& path, bool on) {
        if (GameObject* g = gameObject().scene().findByPath(path)) g->setActive(on);
        else logLine("MenuActions: nothing at " + path);
    }
};

} // namespace hb
