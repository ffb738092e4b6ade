/*
 * Adds three console commands, for driving a vehicle and for placing and reading objects by path.
 * Each lambda checks its argument count, converts the words and then acts; a drive word that
 * doesn't fit throws CommandError. Word 0 is the command's own name, so operands start at 1. drive
 * acts on the current vehicle, while place and pose look their object up through the console.
 */
#include "platform/vehicle/vehicle_commands.hpp"

#include <cmath>
#include <cstdio>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {

bool flagAt(const CommandArgs& a, size_t i) {
    const std::string& w = a[i];
    if (w == "1" || w == "true" || w == "on")
        return true;
    if (w == "0" || w == "false" || w == "off")
        return false;
    throw CommandError("not a hand brake value (0/1, true/false): '" + w + "'");
}

float inputAt(const CommandArgs& a, size_t i) {
    double v = a.numberAt(i);
    if (v < -1.0 || v > 1.0)
        throw CommandError("'" + a[i] + "' is outside -1..1");
    return static_cast<float>(v);
}

} // namespace

void registerVehicleCommands(Console& console) {
    console.add("drive", [](const CommandArgs& a, std::ostream&) {
        a.require(4, "drive THROTTLE STEER HANDBRAKE");
        // All three words are converted before the vehicle is touched, so a bad third one leaves
        // the held input as it was.
        float throttle = inputAt(a, 1), steer = inputAt(a, 2);
        bool handbrake = flagAt(a, 3);
        VehicleController* v = VehicleController::current();
        if (!v)
            throw CommandError("no vehicle in the scene");
        v->holdInput(throttle, steer, handbrake);
    });
    // place and pose keep this pointer after the function returns, so the console has to outlive
    // them.
    Console* c = &console;
    console.add("place", [c](const CommandArgs& a, std::ostream&) {
        a.require(5, "place PATH X Y Z [YAW]");
        GameObject& g = c->object(a[1]);
        glm::vec3 p(a.floatAt(2), a.floatAt(3), a.floatAt(4));
        glm::quat r = g.transform().rotation();
        if (a.size() > 5) {
            r = glm::angleAxis(glm::radians(a.floatAt(5)), glm::vec3(0, 1, 0));
        } else {
            // Heading only: pitch and roll are dropped so the body stands upright. A forward of
            // (1, 0, 0) gives atan2(1, 0), a yaw of 90 degrees.
            glm::vec3 f = g.transform().forward();
            r = glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
        }
        // The order matters: a truck has a Rigidbody too, and placing just that would leave its
        // hitched trailer behind.
        if (auto* v = g.getComponent<VehicleController>())
            v->moveToPose(p, r);
        else if (auto* t = g.getComponent<Trailer>())
            t->moveToPose(p, r);
        else if (auto* b = g.getComponent<Rigidbody>())
            b->placeAtRest(p, r);
        else
            g.transform().setPositionAndRotation(p, r);
    });
    console.add("pose", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "pose PATH");
        const Transform& t = c->object(a[1]).transform();
        // Rounded first, so that a hair below zero prints as 0.00, not -0.00. Far off, where a
        // float has no hundredths left, v / unit would overflow: the value is kept as it is.
        auto tidy = [](float v, float unit) {
            float r = std::round(v / unit) * unit;
            if (!std::isfinite(r))
                r = v;
            return r == 0.0f ? 0.0f : r;
        };
        glm::vec3 p = t.position(), f = t.forward();
        // atan2 yields -180..180, so an object placed with YAW 270 reads back as -90.0.
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        // Room for four of the widest floats (39 digits each) in fixed notation.
        char line[256];
        std::snprintf(line, sizeof line, "%.2f %.2f %.2f %.1f", tidy(p.x, 0.01f), tidy(p.y, 0.01f),
                      tidy(p.z, 0.01f), tidy(yaw, 0.1f));
        out << line << "\n";
    });
}

} // namespace hb
