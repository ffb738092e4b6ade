#pragma once
#include "platform/engine/schema.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

// A screen rectangle showing what a camera draws into its render texture (a rear view, a
// security monitor). The camera works only while the picture is on screen: showing the
// widget enables it and hiding the widget disables it, so a closed display costs nothing.
class CameraImage : public Widget {
  public:
    Ref<Camera> camera;
    // When `camera` is not set: the camera on the shown object of this name, looked up
    // while the picture is on screen (the truck that carries it is spawned at run time).
    std::string cameraName;
    float border = 6.0f; // reference pixels of `color` around the picture

    static void describe(Schema<CameraImage>& s);
    void onEnable() override;
    void onDisable() override;
    void paint(UiPainter& p) override;
    bool catchesPointer() const override { return false; }

  private:
    Camera* findCamera();
    void setCameraOn(bool on);
};

} // namespace hb
