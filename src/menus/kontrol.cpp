/*
 * Changes the sky material and the render quality from menu handlers, and decides at start whether
 * a registration menu is visible. That menu depends on one stored integer: kayit sets it to 1 and
 * start reads it the next time the component starts.
 */
#include "menus/kontrol.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_fields.hpp"
#include "platform/render/render_system.hpp"

namespace hb {

void kontrol::describe(Schema<kontrol>& s) {
    s.field("bir", &kontrol::bir)
        .field("iki", &kontrol::iki)
        .field("uc", &kontrol::uc)
        .field("kayitmenusu", &kontrol::kayitmenusu);
    s.handler("kayit", &kontrol::kayit)
        .handler("skydegis", &kontrol::skydegis)
        .handler("skydegis2", &kontrol::skydegis2)
        .handler("skydegis3", &kontrol::skydegis3)
        .handler("yuksek", &kontrol::yuksek)
        .handler("orta", &kontrol::orta)
        .handler("lows", &kontrol::lows);
}

void kontrol::start() {
    // Any value other than 1 shows the menu. It is switched both ways, so the state saved in the
    // scene does not matter.
    if (GameObject* menu = kayitmenusu.get())
        menu->setActive(PrefsStore::Get().ReadInt(keys::kayit) != 1);
}

// Flushed at once: a player who registered must never see the welcome again, even if
// the game is killed right after.
void kontrol::kayit() {
    PrefsStore& prefs = PrefsStore::Get();
    // Only the stored flag changes here; this handler does not hide the menu itself.
    prefs.WriteInt(keys::kayit, 1);
    prefs.Flush();
}

// A null material leaves the present sky in place, so a handler whose material is unset does
// nothing.
void kontrol::setSky(const std::shared_ptr<Material>& sky) {
    if (sky)
        engine().service<RenderSystem>().setSkyMaterial(sky);
}

void kontrol::skydegis() {
    setSky(bir);
}
void kontrol::skydegis2() {
    setSky(iki);
}
void kontrol::skydegis3() {
    setSky(uc);
}

void kontrol::yuksek() {
    engine().service<RenderSystem>().setQualityLevel(2);
}
void kontrol::orta() {
    engine().service<RenderSystem>().setQualityLevel(1);
}
void kontrol::lows() {
    engine().service<RenderSystem>().setQualityLevel(0);
}

} // namespace hb
