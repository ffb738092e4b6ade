#pragma once
#include <SDL_gamecontroller.h>

#include <array>
#include <map>

namespace hb {

// Game controllers opened through SDL's game-controller API, and the latest value of
// every stick and trigger axis (-1..1). With several pads the strongest deflection of
// each axis wins, so any connected pad can drive. Code (tests, replays) can push axis
// values of a virtual pad that counts like a real one.
class Gamepads {
  public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Opens the controller at this device index (SDL_CONTROLLERDEVICEADDED).
    void open(int deviceIndex);
    // Closes the controller with this instance id (SDL_CONTROLLERDEVICEREMOVED).
    void close(int instanceId);
    void setAxis(int instanceId, int axis, float value);
    float axis(int axis) const;
    int connected() const { return static_cast<int>(pads_.size()); }

    static constexpr int virtualPad = -1;

  private:
    struct Pad {
        SDL_GameController* handle = nullptr;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    std::map<int, Pad> pads_;
};

} // namespace hb
