/*
 * Each frame settles who owns the cursor, then turns the view, then walks, in that order, so that
 * a step follows the direction the body has just been turned to. Turning goes to the body and
 * tilting to the child camera alone, which keeps the walking direction level when the player looks
 * up or down. Without a mover the player can still look round.
 */
#include "driving/CharacterControl.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/physics/character_mover.hpp"

namespace hb {

void CharacterControl::describe(Schema<CharacterControl>& s) {
    s.field("speed", &CharacterControl::speed)
        .field("sensitivity", &CharacterControl::sensitivity)
        .field("xRotation", &CharacterControl::xRotation)
        .field("cam", &CharacterControl::cam)
        .field("charController", &CharacterControl::charController);
}

void CharacterControl::awake() {
    charController = gameObject().getComponent<CharacterMover>();
    if (Transform* c = transform().find("Camera"))
        cam = &c->gameObject();
}

void CharacterControl::onEnable() {
    input().setCursorLocked(true);
}

void CharacterControl::onDisable() {
    input().setCursorLocked(false);
}

void CharacterControl::holdCursor() {
    Input& in = input();
    if (engine().timeScale() <= 0.0f) {
        // Paused: the player needs the pointer for the menu.
        in.setCursorLocked(false);
        return;
    }
    // After a pause the cursor stays free until this click.
    if (!in.cursorLocked() && in.getMouseButtonDown(0))
        in.setCursorLocked(true);
}

void CharacterControl::update() {
    holdCursor();
    look(engine().deltaTime());
    move();
}

void CharacterControl::look(float dt) {
    const float dx = input().getAxisRaw("Mouse X");
    const float dy = input().getAxisRaw("Mouse Y");
    // Subtracted because a positive angle about the x axis tilts the view down.
    xRotation -= dy * sensitivity * dt;
    if (GameObject* c = cam.get())
        c->transform().setLocalEulerAngles(
            {std::clamp(xRotation, -kPitchLimit, kPitchLimit), 0, 0});
    transform().rotateLocal({0, 1, 0}, dx * sensitivity * dt);
}

void CharacterControl::move() {
    CharacterMover* mover = charController.get();
    if (!mover)
        return;
    glm::vec3 v = transform().right() * input().getAxis("Horizontal") +
                  transform().forward() * input().getAxis("Vertical");
    // Walking diagonally with both axes at 1 would be about 1.41 times as fast. Shorter vectors
    // are left alone, so a half-pushed axis still walks slowly.
    if (glm::length(v) > 1.0f)
        v = glm::normalize(v);
    // With the defaults, 10 becomes 16 while running.
    const float s = input().getKey("Left Shift") ? speed * kRunFactor : speed;
    mover->simpleMove(v * s);
}

} // namespace hb
