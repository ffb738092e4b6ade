/*
 * Draws a camera's render texture as a framed picture and switches that camera on and off with the
 * widget. Painting fills the whole rectangle with the border colour, then lays the picture over
 * it, inset by the border. Until a texture with a GPU id exists, only the plain rectangle shows.
 */
#include "platform/kit/route/camera_image.hpp"

#include <cstdint>

#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/ui_painter.hpp"

namespace hb {

void CameraImage::describe(Schema<CameraImage>& s) {
    Widget::describe(s);
    s.field("camera", &CameraImage::camera)
        .field("cameraName", &CameraImage::cameraName)
        .field("border", &CameraImage::border);
}

Camera* CameraImage::findCamera() {
    // The search is repeated on each call until the named camera turns up. One found late has
    // missed onEnable, so it is given the widget's present state here.
    if (!camera && !cameraName.empty())
        if (GameObject* g = gameObject().scene().findByName(cameraName))
            if (auto* c = g->getComponent<Camera>()) {
                camera = c;
                c->setEnabled(isActiveAndEnabled());
            }
    return camera.get();
}

void CameraImage::setCameraOn(bool on) {
    if (Camera* c = findCamera())
        c->setEnabled(on);
}

void CameraImage::onEnable() {
    Widget::onEnable();
    setCameraOn(true);
}

void CameraImage::onDisable() {
    Widget::onDisable();
    setCameraOn(false);
}

void CameraImage::paint(UiPainter& p) {
    const ScreenRect r = screenRect(p.window());
    p.roundRect(r, 10.0f * p.scale(), color);
    Camera* c = findCamera();
    auto texture = c ? c->targetTexture() : nullptr;
    if (!texture)
        return;
    const GLuint id = texture->gpuId();
    if (id == 0)
        return;
    // At scale 2 a border of 6 leaves 12 pixels on each side.
    const float b = border * p.scale();
    // The camera's picture is opaque whatever alpha its shaders wrote: neither blended nor
    // allowed to punch its alpha into the frame (a captured screenshot keeps it).
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // ImGui runs this callback when it renders the list, not now, so the state change takes effect
    // just before the image.
    dl.AddCallback(
        [](const ImDrawList*, const ImDrawCmd*) {
            glDisable(GL_BLEND);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        },
        nullptr);
    // Render textures are stored bottom row first; the screen's rows go downwards.
    dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)),
                ImVec2(r.min.x + b, r.min.y + b), ImVec2(r.max.x - b, r.max.y - b), ImVec2(0, 1),
                ImVec2(1, 0));
    // Restores blending and alpha writes for whatever the list draws after the image.
    dl.AddCallback(
        [](const ImDrawList*, const ImDrawCmd*) {
            glEnable(GL_BLEND);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        },
        nullptr);
}

} // namespace hb
