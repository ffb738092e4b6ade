/*
 * Builds a fixed outdoor scene from scaled primitives and keeps it as a flat list of draw items,
 * to be rendered from the view that camera() returns. Everything but the sign's lettering goes
 * through add(), which shares one mesh per primitive kind and looks materials up by name. The
 * items hold raw pointers to meshes and materials, so the scene and its renderer have to outlive
 * their use.
 */
#include "demo_scene.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb::test {

// The rightmost factor acts first: scale, rotation, then the move. Scale is therefore measured
// along the primitive's own axes, and a shape turned by {0, 0, 90} has its y scale lying along
// world X.
glm::mat4 composeTrs(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    glm::vec3 r = glm::radians(euler);
    glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q) *
           glm::scale(glm::mat4(1.0f), scale);
}

DemoScene::DemoScene(Renderer& renderer) : renderer_(renderer) {
    std::string error;
    // A failed load goes unreported; buildParkingLot() asks font_.loaded() and leaves out the
    // lettering.
    font_.load(Font::defaultPath(), &error);
}

void DemoScene::add(PrimitiveType type, const std::string& material, glm::vec3 position,
                    glm::vec3 euler, glm::vec3 scale, uint32_t layer) {
    // operator[] leaves a null entry for a kind not seen yet, filled just below. The unique_ptr
    // keeps the mesh at one address as the map grows, which earlier items depend on.
    auto& mesh = meshes_[type];
    if (!mesh)
        mesh = std::make_unique<Mesh>(makePrimitive(type));
    DrawItem item;
    item.mesh = mesh.get();
    item.material = renderer_.materials().get(material).get();
    item.model = composeTrs(position, euler, scale);
    item.layer = layer;
    items.push_back(item);
}

// Run it once per scene: a second run replaces textMesh_ and textMaterial_ while the earlier text
// item still points to the old ones.
void DemoScene::buildParkingLot() {
    using P = PrimitiveType;
    // Ground: grass all round, an asphalt lot, concrete kerbs.
    add(P::Plane, "Grass", {0, -0.02f, 0}, {}, {400, 1, 400});
    add(P::Plane, "Asphalt", {0, 0, 10}, {}, {44, 1, 60});
    for (float x : {-22.3f, 22.3f})
        add(P::Box, "Concrete", {x, 0.1f, 10}, {}, {0.6f, 0.25f, 60});
    // The bay ahead of the truck and its neighbours.
    for (int i = -2; i <= 2; ++i)
        add(P::Plane, "BayLines", {i * 5.0f, 0.01f, 22}, {}, {4.4f, 1, 14});
    // Road line down the middle.
    for (int i = 0; i < 8; ++i)
        add(P::Box, "RoadLines", {0, 0.005f, -16 + i * 3.5f}, {}, {0.18f, 0.01f, 1.8f});

    // Truck: cab, chassis, bumper, windows, wheels, exhausts; trailer behind.
    const glm::vec3 t(1.5f, 0, 4);
    add(P::RoundedBox, "TruckPaint", t + glm::vec3(0, 2.0f, 2.2f), {}, {2.5f, 2.4f, 2.2f});
    add(P::RoundedBox, "TruckPaint", t + glm::vec3(0, 3.45f, 1.9f), {}, {2.3f, 0.6f, 1.6f});
    add(P::Box, "Glass", t + glm::vec3(0, 2.55f, 3.31f), {}, {2.1f, 0.9f, 0.05f});
    for (float s : {-1.0f, 1.0f})
        add(P::Box, "Glass", t + glm::vec3(s * 1.26f, 2.6f, 2.4f), {}, {0.05f, 0.75f, 1.1f});
    add(P::Box, "Chrome", t + glm::vec3(0, 1.35f, 3.33f), {}, {1.6f, 0.7f, 0.06f});
    add(P::Box, "Metal", t + glm::vec3(0, 0.75f, 3.4f), {}, {2.5f, 0.35f, 0.3f});
    add(P::Box, "Metal", t + glm::vec3(0, 0.9f, -1.0f), {}, {1.6f, 0.35f, 8.0f});
    for (float s : {-1.0f, 1.0f}) {
        add(P::Cylinder, "Chrome", t + glm::vec3(s * 1.2f, 3.2f, 1.05f), {}, {0.16f, 1.3f, 0.16f});
        add(P::Box, "Lamp", t + glm::vec3(s * 0.95f, 0.8f, 3.56f), {}, {0.35f, 0.2f, 0.02f});
        for (float z : {2.3f, -1.4f, -3.0f}) {
            // The quarter turn about Z lays the cylinder's axis across the truck, so 0.22 is scale
            // along the axle. The rim sits further out, at 1.33 against 1.1, and s mirrors both to
            // the other side.
            add(P::Cylinder, "Rubber", t + glm::vec3(s * 1.1f, 0.55f, z), {0, 0, 90},
                {1.1f, 0.22f, 1.1f});
            add(P::Cylinder, "Rim", t + glm::vec3(s * 1.33f, 0.55f, z), {0, 0, 90},
                {0.6f, 0.02f, 0.6f});
        }
    }
    // Trailer box.
    add(P::RoundedBox, "TrailerPaint", t + glm::vec3(0, 2.5f, -6.5f), {}, {2.55f, 2.9f, 10.5f});
    add(P::Box, "TruckPaint2", t + glm::vec3(0, 1.0f, -6.5f), {}, {2.56f, 0.15f, 10.5f});
    for (float s : {-1.0f, 1.0f})
        for (float z : {-9.5f, -10.9f})
            add(P::Cylinder, "Rubber", t + glm::vec3(s * 1.1f, 0.55f, z), {0, 0, 90},
                {1.1f, 0.22f, 1.1f});

    // Cones around the bay and barriers at its end.
    for (int i = 0; i < 6; ++i) {
        for (float x : {-2.4f, 2.4f}) {
            // Pairs run from z 16 to 28 (16 + 5 * 2.4), short of the barrier at 29.6.
            glm::vec3 p(x, 0, 16 + i * 2.4f);
            add(P::Cone, "ConeOrange", p + glm::vec3(0, 0.36f, 0), {}, {0.45f, 0.72f, 0.45f});
            add(P::Cylinder, "ConeWhite", p + glm::vec3(0, 0.42f, 0), {}, {0.3f, 0.05f, 0.3f});
            add(P::Box, "Rubber", p + glm::vec3(0, 0.03f, 0), {}, {0.6f, 0.06f, 0.6f});
        }
    }
    add(P::Box, "Stripes", {0, 0.5f, 29.6f}, {}, {8, 1.0f, 0.4f});
    // A sign over the bay with 3-D text on it.
    for (float x : {-2.0f, 2.0f})
        add(P::Cylinder, "Metal", {x, 1.5f, 30.2f}, {}, {0.12f, 1.5f, 0.12f});
    add(P::RoundedBox, "Roof", {0, 3.3f, 30.2f}, {}, {4.6f, 1.0f, 0.2f});
    if (font_.loaded()) {
        textMesh_ =
            std::make_unique<Mesh>(font_.buildText("PARK HERE", 0.7f, TextAnchor::MiddleCenter));
        textMaterial_ = std::make_shared<Material>("SignText", ShaderKind::Text);
        textMaterial_->setMainTexture(font_.atlas());
        DrawItem text;
        text.mesh = textMesh_.get();
        text.material = textMaterial_.get();
        text.model = composeTrs({0, 3.3f, 30.08f}, {}, glm::vec3(1));
        text.castShadows = false;
        items.push_back(text);
    }
    // Lamp posts and trees along the sides.
    for (int i = 0; i < 4; ++i) {
        float z = -10 + i * 12.0f;
        for (float x : {-20.0f, 20.0f}) {
            add(P::Cylinder, "Metal", {x, 3, z}, {}, {0.2f, 3, 0.2f});
            // Scaling x moves the arm inward on both sides: 20 becomes 19 and -20 becomes -19. The
            // lamp's 0.92 reaches further, to 18.4.
            add(P::Box, "Metal", {x * 0.95f, 6, z}, {}, {1.6f, 0.15f, 0.3f});
            add(P::Box, "Lamp", {x * 0.92f, 5.9f, z}, {}, {0.6f, 0.06f, 0.25f});
        }
    }
    for (int i = 0; i < 10; ++i) {
        float z = -20 + i * 7.0f;
        for (float x : {-27.0f, 27.0f}) {
            // (i * 7) % 3 cycles through 0, 1, 2, giving heights 2.5, 3.1 and 3.7 that vary
            // without random numbers.
            float h = 2.5f + static_cast<float>((i * 7) % 3) * 0.6f;
            add(P::Cylinder, "Trunk", {x, h * 0.5f, z}, {}, {0.35f, h * 0.5f, 0.35f});
            add(P::Cone, "Foliage", {x, h + 1.4f, z}, {}, {3.0f, 3.4f, 3.0f});
        }
    }
    // A depot building beyond the lot.
    add(P::Box, "Building", {-8, 3, 44}, {}, {24, 6, 8});
    add(P::Box, "Roof", {-8, 6.2f, 44}, {}, {25, 0.4f, 9});
    add(P::Box, "Concrete", {10, 2, 46}, {0, 20, 0}, {8, 4, 6});
}

// Adds nothing when the list already holds count items or more.
void DemoScene::fillTo(size_t count) {
    using P = PrimitiveType;
    uint32_t seed = 7;
    auto next = [&seed]() {
        // Unsigned arithmetic wraps, and the upper 24 bits over 2^24 give a fraction from 0 up to
        // but not including 1, exact in a float. Every call of fillTo() restarts from the same
        // seed.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const char* materials[] = {"ConeOrange", "Barrier", "Concrete", "TruckPaint", "Metal"};
    const P kinds[] = {P::Cone, P::Box, P::Cylinder, P::RoundedBox, P::Sphere};
    while (items.size() < count) {
        // One index picks both shape and material, so the two arrays must stay the same length and
        // in matching order.
        int k = static_cast<int>(next() * 5) % 5;
        glm::vec3 p(-38 + next() * 76, 0.5f, -30 + next() * 90);
        add(kinds[k], materials[k], p, {0, next() * 360, 0}, glm::vec3(0.6f + next()));
    }
}

RenderCamera DemoScene::camera() const {
    RenderCamera cam;
    cam.fieldOfView = 55;
    cam.farClip = 600;
    // The camera looks along its +Z, so the 9 degree pitch tips the view down and the 20 degree
    // yaw turns it toward +X, where the truck stands.
    cam.cameraToWorld = composeTrs({-9.0f, 6.0f, -17.0f}, {9, 20, 0}, glm::vec3(1));
    return cam;
}

} // namespace hb::test
