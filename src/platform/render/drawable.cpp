/*
 * Lists a drawable with the render system while enabled; disabling tolerates a missing system.
 */
#include "platform/render/drawable.hpp"

#include "platform/render/render_system.hpp"

namespace hb {

void Drawable::onEnable() {
    RenderSystem::get().addDrawable(*this);
}

void Drawable::onDisable() {
    if (RenderSystem* s = RenderSystem::find())
        s->removeDrawable(*this);
}

} // namespace hb
