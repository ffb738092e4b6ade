/*
 * Each frame the bay's position is taken through the camera's view and projection to decide
 * whether it is in sight. If it is, or there is no active bay or no camera, the arrow is hidden.
 * Otherwise the camera-space direction turns the arrow and places it on a circle round the screen
 * centre, and the label gets the distance from the truck.
 */
#include "driving/BayPointer.hpp"

#include <cmath>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void BayPointer::describe(Schema<BayPointer>& s) {
    s.field("target", &BayPointer::target)
        .field("arrow", &BayPointer::arrow)
        .field("distanceText", &BayPointer::distanceText)
        .field("radius", &BayPointer::radius)
        .field("margin", &BayPointer::margin);
}

GameObject* BayPointer::findTarget() {
    // A configured target wins over the judge's bay marking; with neither, the null result hides
    // the arrow.
    if (target)
        return target.get();
    if (ParkingManager* judge = ParkingManager::instance.get())
        if (MeshRenderer* bay = judge->ParkRenderer.get())
            return &bay->gameObject();
    return nullptr;
}

void BayPointer::point(bool shown) {
    pointing_ = shown;
    if (GameObject* a = arrow.get())
        a->setActive(shown);
}

void BayPointer::lateUpdate() {
    GameObject* bay = findTarget();
    Camera* cam = Camera::main();
    if (!bay || !bay->activeInHierarchy() || !cam) {
        point(false);
        return;
    }
    const glm::vec3 world = bay->transform().position();
    const glm::vec4 view = cam->worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = cam->projectionMatrix() * view;
    // The camera looks down negative z. A point behind it can still project inside the screen, so
    // sight is tested only for points ahead, which also keeps the division by w valid.
    const bool ahead = view.z < 0.0f && clip.w > 0.0f;
    const glm::vec2 ndc = ahead ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    if (ahead && std::fabs(ndc.x) < margin && std::fabs(ndc.y) < margin) {
        point(false);
        return;
    }
    point(true);
    // Camera space has y up, as the arrow's turn counts counterclockwise; a bay straight
    // behind the camera points down.
    glm::vec2 dir(view.x, view.y);
    // Too short a vector has no direction to normalise.
    if (glm::length(dir) < 1e-3f)
        dir = {0.0f, -1.0f};
    dir = glm::normalize(dir);
    if (GameObject* a = arrow.get()) {
        a->transform().setLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(dir.y, dir.x))});
        // Canvas y runs downward, so y is flipped here but not for the turn: a bay straight above,
        // (0, 1), puts the arrow at (0, -420) with the default radius.
        if (Widget* w = arrowWidget_.on(*a))
            w->position = glm::vec2(dir.x, -dir.y) * radius;
    }
    if (Label* l = distanceText.get()) {
        const auto* truck = VehicleController::current();
        const glm::vec3 from = truck ? truck->transform().position() : cam->transform().position();
        // Measured on the ground plane, so height does not count: 3 m across and 4 m along reads
        // "5 m".
        const glm::vec2 gap(world.x - from.x, world.z - from.z);
        const int meters = static_cast<int>(std::lround(glm::length(gap)));
        if (meters != shownMeters_ || l->text != shownText_) {
            l->text = fmt::format("{} m", meters);
            shownMeters_ = meters;
            shownText_ = l->text;
        }
    }
}

} // namespace hb
