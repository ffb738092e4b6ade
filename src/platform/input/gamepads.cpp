/*
 * Keeps the open controllers and their latest axis values in a map keyed by SDL instance id. A
 * device index is used just for opening; closing and axis values go by the instance id.
 */
#include "platform/input/gamepads.hpp"

#include <SDL.h>

#include <cmath>

namespace hb {

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_)
        if (pad.handle)
            SDL_GameControllerClose(pad.handle);
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle)
        return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = pads_[id];
    if (pad.handle && pad.handle != handle)
        SDL_GameControllerClose(pad.handle);
    pad.handle = handle;
}

void Gamepads::close(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end())
        return;
    if (it->second.handle)
        SDL_GameControllerClose(it->second.handle);
    pads_.erase(it);
}

void Gamepads::setAxis(int instanceId, int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX)
        return;
    // Creates the entry when the id is new, which is how the virtual pad comes to exist. Its
    // handle stays null, so closing skips the SDL call.
    pads_[instanceId].axes[static_cast<size_t>(axis)] = value;
}

float Gamepads::axis(int axis) const {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX)
        return 0.0f;
    float best = 0.0f;
    for (const auto& [id, pad] : pads_) {
        float v = pad.axes[static_cast<size_t>(axis)];
        // Compares sizes but keeps the sign: -0.8 on one pad beats 0.5 on another. On a tie the
        // lower id stays.
        if (std::fabs(v) > std::fabs(best))
            best = v;
    }
    return best;
}

} // namespace hb
