#pragma once

#include "render_probes.hpp"

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/cameras/register_kit_camera_types.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/render_system.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace glm

namespace hb::test {

// An engine reading scenes from tests/fixtures/render, with the render types registered (and
// the gameplay cameras, which the demo lot is set up with as a yard is).
// Nothing is drawn unless a test starts GL (headless runs still call onWillRender).
class RenderEngineTest : public ::testing::Test {
  protected:
    RenderEngineTest() {
        registerRenderTypes(TypeRegistry::instance());
        registerVehicleTypes(TypeRegistry::instance());
        registerKitCameraTypes(TypeRegistry::instance());
        registerRenderProbes();
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/render";
        registerRenderCommands(engine.console());
    }
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    RenderSystem& rs() { return engine.service<RenderSystem>(); }
    GameObject* object(const std::string& path) { return engine.scene()->findByPath(path); }
    template <class T> T* at(const std::string& path) { return object(path)->getComponent<T>(); }
    // One frame drawn offscreen, read back.
    PixelImage frame() {
        engine.runFrame(1.0 / 60.0);
        return rs().renderer()->readScreen();
    }
    static glm::vec3 centre(const PixelImage& image) {
        const int x = image.width / 2, y = image.height / 2;
        return glm::vec3(image.channel(x, y, 0), image.channel(x, y, 1), image.channel(x, y, 2)) /
               255.0f;
    }

    Engine engine;
};

// The same, drawing every frame on a small surfaceless context.
class DrawnSceneTest : public RenderEngineTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!rs().startOffscreen(160, 120, &error))
            GTEST_SKIP() << "no offscreen GL: " << error;
        rs().setDrawEveryFrame(true);
    }
};

MATCHER_P(NearColor, want, "") {
    return glm::all(glm::lessThan(glm::abs(arg - want), glm::vec3(0.02f)));
}

} // namespace hb::test
