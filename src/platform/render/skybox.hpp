#pragma once

#include "platform/engine/schema.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

// On a camera: the sky that camera clears to instead of the scene's.
class Skybox : public Component {
  public:
    std::shared_ptr<Material> material;
    static void describe(Schema<Skybox>& s) { s.field("material", &Skybox::material); }
};

// On a camera: lets it draw lens flares. We draw none; the component exists so that camera
// set-ups made in code (reflection cameras) can carry it as they expect.
class FlareLayer : public Component {
  public:
    static void describe(Schema<FlareLayer>&) {}
};

} // namespace hb
