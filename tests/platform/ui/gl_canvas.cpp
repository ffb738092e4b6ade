/*
 * Draws offscreen for the tests and reads the pixels back. One EGL context is shared by the whole
 * process and made on the first call to available(), which has to succeed before a canvas is
 * constructed. Each canvas owns a renderer; begin() or drawYard() sizes its screen and leaves it
 * bound, the test draws on top, and read() fetches the result.
 */
#include "gl_canvas.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/egl_context.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/renderer.hpp"

namespace hb::test {

namespace {
// Kept to the end of the process on purpose: tearing EGL down while exit handlers run
// races with the GL driver's own threads.
std::unique_ptr<EglContext>& context() {
    static auto* c = new std::unique_ptr<EglContext>();
    return *c;
}
} // namespace

// Coordinates are cut to whole pixels: in an image 4 wide, (2.7, 1.2) is x 2, y 1, at byte (1 * 4
// + 2) * 4 = 24. Points outside give all zeros, the same as a fully transparent black pixel.
glm::ivec4 Pixels::at(glm::vec2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const uint8_t* q = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

// A failed attempt is not repeated: the reason is then never empty, thanks to its prefix, and
// later calls just return it.
bool GlCanvas::available(std::string* why) {
    static std::string reason;
    if (!context() && reason.empty()) {
        auto c = std::make_unique<EglContext>();
        if (c->create(&reason))
            context() = std::move(c);
        else
            reason = "no offscreen GL: " + reason;
    }
    if (why)
        *why = reason;
    return context() != nullptr;
}

struct GlCanvas::Impl {
    Renderer renderer;
};

GlCanvas::GlCanvas() : impl_(std::make_unique<Impl>()) {
    // The context must exist and be current before the renderer makes its GL objects.
    context()->makeCurrent();
    std::string error;
    if (!impl_->renderer.init(std::string(HB_ASSET_DIR) + "/materials.json", &error))
        throw std::runtime_error(error);
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
GlCanvas::~GlCanvas() = default;

void GlCanvas::begin(glm::ivec2 size, glm::vec4 clear) {
    impl_->renderer.useOffscreenScreen(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->renderer.screenFramebuffer());
    glViewport(0, 0, size.x, size.y);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlCanvas::drawYard(glm::ivec2 size) {
    Renderer& r = impl_->renderer;
    r.useOffscreenScreen(size.x, size.y);
    r.setSky(r.materials().get("SkyDay"));
    // The draw items point at these meshes, so they must live until render() returns.
    Mesh plane(makePlane()), box(makeRoundedBox()), cone(makeCone());
    auto item = [&](const Mesh& m, const char* material, glm::vec3 at, glm::vec3 scale) {
        DrawItem d;
        d.mesh = &m;
        d.material = r.materials().get(material).get();
        d.model = glm::scale(glm::translate(glm::mat4(1), at), scale);
        return d;
    };
    // The grass lies 0.02 below the asphalt so that the two planes do not fight over the same
    // depth.
    std::vector<DrawItem> items = {item(plane, "Grass", {0, -0.02f, 0}, {400, 1, 400}),
                                   item(plane, "Asphalt", {0, 0, 20}, {30, 1, 50}),
                                   item(box, "TruckPaint", {1.5f, 1.6f, 12}, {2.5f, 2.6f, 4}),
                                   item(box, "TrailerPaint", {1.5f, 2.2f, 19}, {2.6f, 3, 10})};
    for (int i = 0; i < 5; ++i)
        items.push_back(
            item(cone, "ConeOrange", {-3.0f, 0.36f, 8.0f + 3.0f * i}, {0.45f, 0.72f, 0.45f}));
    RenderCamera camera;
    camera.cameraToWorld = glm::rotate(glm::translate(glm::mat4(1), {0, 5, -6}),
                                       glm::radians(14.0f), glm::vec3(1, 0, 0));
    r.render(camera, items);
    // Binds the screen again, whatever framebuffer render() left bound, so that later drawing
    // lands on the yard.
    glBindFramebuffer(GL_FRAMEBUFFER, r.screenFramebuffer());
}

Pixels GlCanvas::read() const {
    PixelImage image = impl_->renderer.readScreen();
    return {image.width, image.height, std::move(image.rgba)};
}

bool GlCanvas::save(const Pixels& p, const std::string& file, std::string* error) const {
    return writePng(file, PixelImage{p.width, p.height, p.rgba}, error);
}

} // namespace hb::test
