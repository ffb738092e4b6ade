/*
 * Turns a watched video into another try at the yard: the failure menu is hidden, the judge's
 * surever is called and the stored failure count returns to zero. The static grantMoreTime lets
 * odulsureyeni give the same reward.
 */
#include "ads/odulsure.hpp"

#include "core/prefs_keys.hpp"
#include "level/ParkingManager.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void odulsure::describe(Schema<odulsure>& s) {
    s.field("park", &odulsure::park).field("failkapat", &odulsure::failkapat);
    s.handler("ac", &odulsure::ac).handler("debugss", &odulsure::debugss);
}

void odulsure::created() {
    if (GameObject* judge = gameObject().scene().findWithTag("Manager"))
        park = judge->getComponent<ParkingManager>();
}

void odulsure::grantMoreTime(const Ref<GameObject>& failkapat) {
    if (GameObject* menu = failkapat.get())
        menu->setActive(false);
    // A static function cannot read park, so the judge comes from instance.
    if (ParkingManager* judge = ParkingManager::instance.get())
        judge->surever();
    PrefsStore::Get().WriteInt(keys::TotalFailed, 0);
}

void odulsure::OyuncuyuOdullendirsure() {
    grantMoreTime(failkapat);
}

void odulsure::debugss() {
    if (ParkingManager* judge = ParkingManager::instance.get())
        judge->surever();
}

} // namespace hb
