/*
 * Lets typed commands stand in for input devices. Each handler checks its word count, turns the
 * words into numbers and calls the matching Input method, so a command goes down the same path as
 * input fed by code. A word it cannot use ends in a CommandError and feeds nothing.
 */
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"

#include <ostream>

namespace hb {
namespace {

float floatAt(const CommandArgs& a, size_t i) {
    return static_cast<float>(a.numberAt(i));
}

void keyCommand(Input& in, const CommandArgs& a) {
    a.require(3, "key NAME down|up|tap");
    const std::string& name = a[1];
    const std::string& action = a[2];
    // Checked before the key is touched, because setKey() below would take any word other than
    // "down" as a release.
    if (action != "down" && action != "up" && action != "tap")
        throw CommandError("key: expected down, up or tap, got '" + action + "'");
    bool known = action == "tap" ? in.tapKey(name) : in.setKey(name, action == "down");
    if (!known)
        throw CommandError("unknown key '" + name + "'");
}

void touchCommand(Input& in, const CommandArgs& a) {
    const char* usage = "touch ID down|move X Y | touch ID up";
    a.require(3, usage);
    int id = a.intAt(1);
    const std::string& action = a[2];
    if (action == "up") {
        in.touchUp(id);
        return;
    }
    if (action != "down" && action != "move")
        throw CommandError(std::string("usage: ") + usage);
    // The command word counts too, so "touch 0 down 100 200" has five words, while "touch 0 up"
    // has already returned with three.
    a.require(5, usage);
    glm::vec2 p(floatAt(a, 3), floatAt(a, 4));
    if (action == "down")
        in.touchDown(id, p);
    else
        in.touchMove(id, p);
}

void accelCommand(Input& in, const CommandArgs& a) {
    a.require(2, "accel X Y Z | accel off");
    // Tested before the count of four and the number parsing, neither of which "off" would pass.
    if (a[1] == "off") {
        in.setAcceleration(std::nullopt);
        return;
    }
    a.require(4, "accel X Y Z | accel off");
    in.setAcceleration(glm::vec3(floatAt(a, 1), floatAt(a, 2), floatAt(a, 3)));
}

} // namespace

void registerInputCommands(Console& console) {
    Console* c = &console;
    // Looks the service up each time a command runs, so registering needs no input service yet.
    // The handlers keep the console's address, so it must stay valid while they can be called.
    auto in = [c]() -> Input& { return c->engine().service<InputService>().input(); };
    console.add("key", [in](const CommandArgs& a, std::ostream&) { keyCommand(in(), a); });
    console.add("touch", [in](const CommandArgs& a, std::ostream&) { touchCommand(in(), a); });
    console.add("mouse", [in](const CommandArgs& a, std::ostream&) {
        a.require(3, "mouse DX DY");
        in().moveMouseBy(glm::vec2(floatAt(a, 1), floatAt(a, 2)));
    });
    console.add("scroll", [in](const CommandArgs& a, std::ostream&) {
        a.require(2, "scroll NOTCHES");
        in().scroll(floatAt(a, 1));
    });
    console.add("accel", [in](const CommandArgs& a, std::ostream&) { accelCommand(in(), a); });
}

} // namespace hb
