#include "platform/kit/route/camera_image.hpp"

#include <cstdint>

#include <imgui.h>

#include "platform/render/camera.hpp"
#include "platform/ui/ui_painter.hpp"

namespace hb {

void CameraImage::describe(Schema<CameraImage>& s) {
    Widget::describe(s);
    s.field("camera", &CameraImage::camera).field("border", &CameraImage::border);
}

void CameraImage::onEnable() {
    Widget::onEnable();
    if (Camera* c = camera.get())
        c->setEnabled(true);
}

void CameraImage::onDisable() {
    Widget::onDisable();
    if (Camera* c = camera.get())
        c->setEnabled(false);
}

void CameraImage::paint(UiPainter& p) {
    const ScreenRect r = screenRect(p.window());
    p.roundRect(r, 10.0f * p.scale(), color);
    Camera* c = camera.get();
    auto texture = c ? c->targetTexture() : nullptr;
    if (!texture)
        return;
    const GLuint id = texture->gpuId();
    if (id == 0)
        return;
    const float b = border * p.scale();
    // Render textures are stored bottom row first; the screen's rows go downwards.
    ImGui::GetBackgroundDrawList()->AddImage(
        reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), ImVec2(r.min.x + b, r.min.y + b),
        ImVec2(r.max.x - b, r.max.y - b), ImVec2(0, 1), ImVec2(1, 0));
}

} // namespace hb
