#pragma once
#include "platform/engine/system.hpp"
#include "platform/input/input.hpp"

namespace hb {

class Console;
class TypeRegistry;

// The engine's input: advances the Input state at the start of every frame, before
// anything else reads it. The desktop runner passes every SDL event to handleEvent();
// headless runs push keys through the console instead.
class InputService : public System {
  public:
    int priority() const override { return -100; }
    void beginFrame() override;

    void handleEvent(const SDL_Event& event) { input_.handleEvent(event); }
    Input& input() { return input_; }

  private:
    Input input_;
};

// The running engine's input (creates the service on first use).
Input& input();

// Input brings no scene components; kept so that every module registers alike.
void registerInputTypes(TypeRegistry& registry);

// key NAME down|up|tap, touch ID down|move X Y, touch ID up, mouse DX DY, scroll N,
// accel X Y Z | accel off. They take effect on the next frame, like real input.
void registerInputCommands(Console& console);

} // namespace hb
