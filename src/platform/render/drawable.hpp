#pragma once

#include "platform/engine/component.hpp"
#include "platform/render/draw_item.hpp"

namespace hb {

class Material;

// Something cameras draw: one mesh with one material at its object's transform. It is listed
// with the render system while it is enabled on a shown object, so that a frame looks only at
// what can be drawn and never walks the scene.
class Drawable : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    // Mesh, material and shadow flags as they are now; false when there is nothing to draw.
    // The caller sets the matrix and the layer.
    virtual bool drawItem(DrawItem& out) = 0;
    // The material to draw with once onWillRender has run (a handler may have swapped it);
    // null: draw nothing.
    virtual const Material* materialAfterWillRender(const Material* collected) {
        return collected;
    }
};

} // namespace hb
