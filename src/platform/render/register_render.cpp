/*
 * Connects rendering to the rest of the engine: one function makes the component types known to
 * the type registry by name, the other adds a console command that saves a screenshot.
 */
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/schema.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen_effects.hpp"
#include "platform/render/skybox.hpp"
#include "platform/render/text_mesh.hpp"

namespace hb {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<TextMesh>("TextMesh");
    registry.add<Skybox>("Skybox");
    registry.add<FlareLayer>("FlareLayer");
    registry.add<RenderSettings>("RenderSettings");
    registry.add<Bloom>("Bloom");
    registry.add<LightShafts>("LightShafts");
}

void registerRenderCommands(Console& console) {
    // The command captures this pointer and uses it on each run, so the console must outlive its
    // commands.
    Console* c = &console;
    c->add("screenshot", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "screenshot FILE");
        std::string error;
        const std::string file = a.rest(1);
        // The render service is looked up when the command runs, not at registration. A failed
        // capture becomes a CommandError carrying the renderer's message.
        if (!c->engine().service<RenderSystem>().screenshot(file, &error))
            throw CommandError("screenshot: " + error);
    });
}

} // namespace hb
