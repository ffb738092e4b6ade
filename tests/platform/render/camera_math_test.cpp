#include "platform/render/render_camera.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hb {
namespace {

glm::vec3 ndc(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

// The camera looks along its +Z in the world, so a point ahead of it lands in front of the
// GL camera (negative camera-space z) and on the right side of the screen when it is to the
// camera's right.
TEST(RenderCamera, LooksAlongPlusZWithRightOnTheRight) {
    RenderCamera cam;
    cam.cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, -5));
    glm::vec3 ahead = glm::vec3(cam.worldToCamera() * glm::vec4(0, 1, 5, 1));
    EXPECT_NEAR(ahead.z, -10.0f, 1e-4f);
    glm::mat4 vp = cam.projection(16.0f / 9.0f) * cam.worldToCamera();
    EXPECT_GT(ndc(vp, {1, 1, 0}).x, 0.0f);
    EXPECT_GT(ndc(vp, {0, 2, 0}).y, 0.0f);
    EXPECT_NEAR(cam.position().z, -5.0f, 1e-5f);
}

TEST(RenderCamera, CustomMatricesWinOverPoseAndLens) {
    RenderCamera cam;
    glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
    glm::mat4 proj = glm::ortho(-1.f, 1.f, -1.f, 1.f, 0.1f, 10.f);
    cam.customWorldToCamera = view;
    cam.customProjection = proj;
    cam.cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(100, 0, 0));
    EXPECT_EQ(cam.worldToCamera(), view);
    EXPECT_EQ(cam.projection(2.0f), proj);
    EXPECT_NEAR(cam.position().z, 3.0f, 1e-5f);
}

// After the oblique change the clip plane is the near plane: points on it map to depth -1,
// points on its kept side lie inside, and points behind it are outside the volume.
TEST(RenderCamera, ObliqueNearPlaneIsTheClipPlane) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        RenderCamera cam;
        cam.orthographic = ortho;
        cam.orthographicSize = 4.0f;
        // Keep camera-space points beyond a slightly tilted plane about 5 m ahead (camera
        // space looks down -Z): 0.3 y - z - 5 >= 0.
        glm::vec4 plane = glm::vec4(0.0f, 0.3f, -1.0f, -5.0f);
        plane /= glm::length(glm::vec3(plane));
        glm::mat4 m = cam.calculateObliqueMatrix(plane, 1.0f);
        glm::vec3 onPlane(0.2f, 0.5f, 0.3f * 0.5f - 5.0f);
        EXPECT_NEAR(ndc(m, onPlane).z, -1.0f, 1e-3f);
        glm::vec3 kept = onPlane - glm::vec3(0, 0, 0.5f);
        glm::vec3 dropped = onPlane + glm::vec3(0, 0, 0.5f);
        EXPECT_GT(ndc(m, kept).z, -1.0f);
        EXPECT_LT(ndc(m, kept).z, 1.0f);
        EXPECT_LT(ndc(m, dropped).z, -1.0f);
        // x and y are untouched: the picture does not move.
        glm::vec3 p(0.3f, 0.7f, -6.0f);
        EXPECT_NEAR(ndc(m, p).x, ndc(cam.projection(1.0f), p).x, 1e-4f);
    }
}

} // namespace
} // namespace hb
