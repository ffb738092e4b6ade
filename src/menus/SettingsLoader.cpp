/*
 * Carries stored preferences into a starting scene. Sound, camera effects, master volume and key
 * bindings are applied directly in start, while the effect sources are gathered by a routine at
 * the frame's end and scaled then. The public apply methods reread the store on each call, so a
 * menu has to write its value before calling them. Window size and quality are guarded by a flag
 * shared by all loaders.
 */
#include "menus/SettingsLoader.hpp"

#include "platform/engine/scene_lookup.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "menus/ayar.hpp"
#include "menus/key_bindings.hpp"
#include "menus/menu_keys.hpp"
#include "menus/resolution_choices.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_lookup.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen_effects.hpp"

namespace hb {

namespace {
bool storedOn(const char* key) {
    return PrefsStore::Get().ReadInt(key) == 3;
}
} // namespace

// The result lies between 0 and 1 whatever is stored: 1.7 gives 1 and -0.2 gives 0. A key that was
// never stored gives full volume rather than silence.
float storedVolume(const char* key) {
    PrefsStore& prefs = PrefsStore::Get();
    if (!prefs.formatValue(key))
        return 1.0f;
    const float v = prefs.ReadFloat(key);
    return v >= 0.0f && v <= 1.0f ? v : (v > 1.0f ? 1.0f : 0.0f); // NaN reads as silent
}

void SettingsLoader::describe(Schema<SettingsLoader>& s) {
    s.field("AmbiantSound", &SettingsLoader::AmbiantSound).field("mainCamera", &SettingsLoader::mainCamera);
    s.handler("applyEffects", &SettingsLoader::applyEffects)
        .handler("applyVolumes", &SettingsLoader::applyVolumes);
}

void SettingsLoader::start() {
    // Stops the loop explicitly when the flag is off, in case the source is already playing.
    if (AudioSource* ambient = AmbiantSound.get()) {
        if (storedOn(keys::AmbientSound))
            ambient->play();
        else
            ambient->stop();
    }
    // A camera set in the scene wins; the tag is searched only when the field is empty.
    if (!mainCamera)
        if (GameObject* cam = gameObject().scene().findWithTag("MainCamera"))
            mainCamera = Ref<Camera>(cam->getComponent<Camera>());
    applyEffects();
    // The source list is still empty on this first call, so only the master volume takes effect;
    // the routine below repeats it for the effects.
    applyVolumes();
    startRoutine(takeEffectSources());
    applyKeyBindings(gameObject().scene());
    if (!g_startupSettingsApplied) {
        g_startupSettingsApplied = true;
        PrefsStore& prefs = PrefsStore::Get();
        // A setting that was never stored is left alone, so the game keeps the size or level it
        // started with.
        if (prefs.formatValue(keys::Resolution))
            applyResolution(prefs.ReadInt(keys::Resolution));
        if (prefs.formatValue(keys::Quality))
            engine().service<RenderSystem>().setQualityLevel(prefs.ReadInt(keys::Quality));
    }
}

void SettingsLoader::applyEffects() {
    Camera* cam = mainCamera.get();
    if (!cam)
        return;
    // Either effect may be absent from the camera; the other is still switched.
    if (auto* shafts = cam->gameObject().getComponent<LightShafts>())
        shafts->setEnabled(storedOn(keys::Shaft));
    if (auto* bloom = cam->gameObject().getComponent<Bloom>())
        bloom->setEnabled(storedOn(keys::amplifyColor));
}

// At the end of the first frame, so that the trucks spawned when the scene started are
// among them.
Routine SettingsLoader::takeEffectSources() {
    co_await endOfFrame();
    // Must come before the scaling, since it records the volumes as they are now. Collecting again
    // after the effects volume was applied would take the lowered values for the scene's own.
    collectEffectSources();
    applyVolumes();
}

// Remembered with the volume the scene gave them, so that moving the slider back and forth
// never compounds.
void SettingsLoader::collectEffectSources() {
    effectSources_.clear();
    // Sources to leave out of the effects list. Null entries from unset panel fields do no harm,
    // since only real sources are looked up in it.
    std::vector<AudioSource*> music;
    if (AudioSource* a = AmbiantSound.get())
        music.push_back(a);
    // The scene's components in order, each class asked once what it is: the levels scene
    // holds thousands.
    const std::vector<Component*>& all = gameObject().scene().componentsInOrder();
    KindTest<ayar> isPanel;
    // Comparing with the previous object alone is enough as long as components of one object stand
    // next to each other in the list.
    const GameObject* last = nullptr; // the first panel of each object counts
    for (Component* c : all)
        if (ayar* panel = isPanel(c); panel && &c->gameObject() != last) {
            last = &c->gameObject();
            music.push_back(panel->muzik.get());
            music.push_back(panel->muzik2.get());
        }
    KindTest<AudioSource> isSource;
    for (Component* c : all)
        if (AudioSource* s = isSource(c))
            if (std::find(music.begin(), music.end(), s) == music.end())
                effectSources_.push_back({Ref<AudioSource>(s), s->volume});
}

void SettingsLoader::applyVolumes() {
    engine().service<AudioService>().setListenerVolume(storedVolume(keys::MasterVolume));
    const float effects = storedVolume(keys::EffectsVolume);
    // Scaled from the remembered volume every time: 0.8 at half effects gives 0.4, and back at
    // full gives 0.8 again. Sources destroyed since then are skipped.
    for (EffectSource& e : effectSources_)
        if (AudioSource* s = e.source.get())
            s->volume = e.sceneVolume * effects;
}

} // namespace hb
