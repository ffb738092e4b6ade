#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Button;
class Label;

// The bindings screen. A press on an action's key (or pad) button waits for the next key
// (or pad button) and binds it, unless the game keeps it or another action has it; the
// message says which. Sticks and triggers are never taken, so a resting or drifting one
// cannot bind itself. Escape stops waiting; the defaults can be put back.
class KeyBindingsMenu : public Component {
  public:
    std::vector<Ref<Button>> keyButtons; // one per action, in the actions' order
    std::vector<Ref<Button>> padButtons; // one per action with a pad button, same order
    Ref<Label> message;
    int listening = -1; // the action waiting for a button, -1 for none
    bool listeningPad = false;

    static void describe(Schema<KeyBindingsMenu>& s);
    void start() override;
    void update() override;

    void listenKey(int action);
    void listenPad(int action);
    void cancel();
    void RestoreDefaults();

  private:
    void listen(int action, bool pad);
    void bind(const std::string& button);
    void say(const std::string& text);
    void refresh();
    uint64_t armedAt_ = 0;
};

} // namespace hb
