/*
 * Advances the input state once per engine frame, with a zero time step when no engine is current.
 */
#include "platform/input/input_service.hpp"

#include "platform/engine/engine.hpp"

namespace hb {

void InputService::beginFrame() {
    Engine* e = Engine::current();
    input_.beginFrame(e ? e->deltaTime() : 0.0f);
}

Input& input() {
    return engine().service<InputService>().input();
}

void registerInputTypes(TypeRegistry&) {}

} // namespace hb
