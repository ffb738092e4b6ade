/*
 * Decides each frame whether the truck is going backwards and starts or stops the looping clip
 * only when that answer changes. The last answer is kept in beeping_, which onDisable() clears.
 */
#include "driving/ReverseBeeper.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
constexpr float kRollingBack = -0.3f; // m/s
}

void ReverseBeeper::describe(Schema<ReverseBeeper>& s) {
    s.field("vehicle", &ReverseBeeper::vehicle).field("source", &ReverseBeeper::source);
}

void ReverseBeeper::update() {
    if (!vehicle)
        vehicle = Ref<VehicleController>(VehicleController::current());
    if (!source)
        source = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    const VehicleController* v = vehicle.get();
    // Negative throttle counts even at a standstill. Without it, a roll of -0.2 m/s stays silent
    // and -0.4 sounds.
    const bool back = v && (v->throttle() < 0.0f || v->forwardSpeed() < kRollingBack);
    if (back == beeping_)
        return;
    beeping_ = back;
    if (AudioSource* a = source.get()) {
        a->loop = true;
        if (back)
            a->play();
        else
            a->stop();
    }
}

void ReverseBeeper::onDisable() {
    if (AudioSource* a = source.get(); a && beeping_)
        a->stop();
    // Cleared so that enabling the component while still reversing counts as a change and plays
    // again.
    beeping_ = false;
}

} // namespace hb
