/*
 * Connects the settings widgets to the store and to the running game. At start the widgets are
 * filled from stored values; later each handler writes its choice first and then applies it.
 * Toggles go through routines that wait for the frame's end, and the effects are applied by the
 * scene's SettingsLoader, which reads the flags back from the store. Drop-downs act directly.
 */
#include "menus/Settings.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "menus/SettingsLoader.hpp"
#include "menus/resolution_choices.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
// On is exactly 3; a stored 1 counts as off.
bool storedOn(const char* key) {
    return PrefsStore::Get().ReadInt(key) == 3;
}
void storeFlag(const char* key, const Ref<Toggle>& toggle) {
    // A toggle that is missing from the scene is stored as off.
    const Toggle* t = toggle.get();
    PrefsStore::Get().WriteInt(key, t && t->isOn ? 3 : 0);
}
// May be null: a scene need not have a loader, and callers then only store the choice.
SettingsLoader* sceneLoader(Component& from) {
    return from.gameObject().scene().findObjectOfType<SettingsLoader>();
}
} // namespace

void Settings::describe(Schema<Settings>& s) {
    s.field("AmbientSound", &Settings::AmbientSound)
        .field("Shaft", &Settings::Shaft)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("resolutionDrop", &Settings::resolutionDrop)
        .field("qualityDrop", &Settings::qualityDrop);
    s.handler("Set_AmbientSound", &Settings::Set_AmbientSound)
        .handler("Set_Shaft", &Settings::Set_Shaft)
        .handler("Set_AmplifyColor", &Settings::Set_AmplifyColor)
        .handler("SetQualityLevel", &Settings::SetQualityLevel)
        .handler("SetResolution", &Settings::SetResolution)
        .handler("UpdateSettings", &Settings::UpdateSettings);
}

void Settings::start() {
    PrefsStore& prefs = PrefsStore::Get();
    // The widgets are set without notification, so that filling them in does not run the handlers
    // and write the values straight back.
    if (Toggle* t = AmbientSound.get())
        t->setIsOnWithoutNotify(storedOn(keys::AmbientSound));
    if (Toggle* t = Shaft.get())
        t->setIsOnWithoutNotify(storedOn(keys::Shaft));
    if (Toggle* t = amplifyColor.get())
        t->setIsOnWithoutNotify(storedOn(keys::amplifyColor));
    // Before any choice was stored the drop-down shows the level the game runs at.
    if (Dropdown* d = qualityDrop.get())
        d->setValueWithoutNotify(prefs.formatValue(keys::Quality)
                                     ? prefs.ReadInt(keys::Quality)
                                     : engine().service<RenderSystem>().qualityLevel());
    if (Dropdown* d = resolutionDrop.get()) {
        // The options go in before the value, which is an index into them.
        d->options = resolutionOptionTexts();
        d->setValueWithoutNotify(prefs.ReadInt(keys::Resolution));
    }
}

void Settings::Set_AmbientSound() {
    startRoutine(saveAmbientSound());
}
void Settings::Set_Shaft() {
    startRoutine(saveShaft());
}
void Settings::Set_AmplifyColor() {
    startRoutine(saveAmplifyColor());
}

Routine Settings::saveAmbientSound() {
    co_await endOfFrame();
    storeFlag(keys::AmbientSound, AmbientSound);
    SettingsLoader* loader = sceneLoader(*this);
    AudioSource* ambient = loader ? loader->AmbiantSound.get() : nullptr;
    if (!ambient)
        co_return; // applied by the next scene that has one
    // Reads back the flag just written, so the sound follows the same rule here as when a scene
    // starts.
    if (storedOn(keys::AmbientSound))
        ambient->play();
    else
        ambient->stop();
}

Routine Settings::saveShaft() {
    co_await endOfFrame();
    storeFlag(keys::Shaft, Shaft);
    // The flag has to be stored by now, because applyEffects looks at the store and not at the
    // toggle.
    UpdateSettings();
}

Routine Settings::saveAmplifyColor() {
    co_await endOfFrame();
    storeFlag(keys::amplifyColor, amplifyColor);
    // Same order as for the shafts: store first, then apply. Both effects are set again, which
    // leaves the unchanged one as its flag says.
    UpdateSettings();
}

void Settings::UpdateSettings() {
    // Without a loader nothing changes on screen; the stored flags wait for a scene that has one.
    if (SettingsLoader* loader = sceneLoader(*this))
        loader->applyEffects();
}

void Settings::SetQualityLevel() {
    const Dropdown* d = qualityDrop.get();
    // Without the drop-down there is no index to read, so the stored level stays as it is.
    if (!d)
        return;
    PrefsStore::Get().WriteInt(keys::Quality, d->value);
    engine().service<RenderSystem>().setQualityLevel(d->value, false);
}

// Applied at once as well as stored, and again when the game next starts (SettingsLoader).
void Settings::SetResolution() {
    const Dropdown* d = resolutionDrop.get();
    if (!d)
        return;
    // Only the index is stored, so its meaning depends on the order of the option list.
    PrefsStore::Get().WriteInt(keys::Resolution, d->value);
    applyResolution(d->value);
}

} // namespace hb
