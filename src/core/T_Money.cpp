/*
 * Keeps the player's money in PrefsStore and shows it on a label. The stored number is the real
 * balance and totalMoney a copy, which awake() and update() read back and UpdateDisplay() draws.
 * The named handlers pass fixed or random amounts to credit() and debit(), which change the store,
 * while SetMoney() starts from the copy.
 */
#include "core/T_Money.hpp"

#include <algorithm>
#include <climits>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/kit/sensors/stored_count.hpp"
#include "platform/ui/money_text.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

// Points at the component that woke last, since each awake() overwrites it.
Ref<T_Money> T_Money::instance;

void T_Money::describe(Schema<T_Money>& s) {
    s.field("totalMoney", &T_Money::totalMoney)
        .field("totalMoneyKey", &T_Money::totalMoneyKey)
        .field("totalMoneyText", &T_Money::totalMoneyText)
        .field("showOfferWindow", &T_Money::showOfferWindow)
        .field("buyClip", &T_Money::buyClip)
        .field("errorClip", &T_Money::errorClip);
    s.handler("bir", &T_Money::bir)
        .handler("elli", &T_Money::elli)
        .handler("yuzellik", &T_Money::yuzellik)
        .handler("ikiyuzelli", &T_Money::ikiyuzelli)
        .handler("ucyuz", &T_Money::ucyuz)
        .handler("besyuz", &T_Money::besyuz)
        .handler("birmilyon", &T_Money::birmilyon)
        .handler("gunluk", &T_Money::gunluk)
        .handler("rastgele", &T_Money::rastgele)
        .handler("yuzelli", &T_Money::yuzelli)
        .handler("boya", &T_Money::boya)
        .handler("kazass", &T_Money::kazass)
        .handler("hgspara", &T_Money::hgspara)
        .handler("UpdateDisplay", &T_Money::UpdateDisplay)
        .handler("SetMoney", &T_Money::SetMoney)
        .handler("ChangeMoney", &T_Money::ChangeMoney)
        .handler("PlayAudio", &T_Money::PlayAudio);
}

void T_Money::awake() {
    audioSource = gameObject().getComponent<AudioSource>();
    totalMoney = stored();
    UpdateDisplay();
    instance = this;
}

void T_Money::update() {
    // Reading every frame picks up changes made elsewhere. It comes before the shortcuts, so the
    // effect of H or E reaches the label on the next frame.
    totalMoney = stored();
    // Developer shortcuts, on any machine with a keyboard.
    if (input().getKeyDown("H"))
        PrefsStore::Get().EraseAll();
    if (input().getKeyDown("E"))
        addToStoredInt(totalMoneyKey, 1000000);
    UpdateDisplay();
}

int T_Money::stored() const {
    return PrefsStore::Get().ReadInt(totalMoneyKey);
}

// The store holds a signed 32-bit balance: a balance past either end keeps that end
// rather than wrapping round (credits go through addToStoredInt, which does the same).
void T_Money::store(long long value) {
    value = std::clamp<long long>(value, INT_MIN, INT_MAX);
    PrefsStore::Get().WriteInt(totalMoneyKey, static_cast<int>(value));
}

// The redraw uses the totalMoney copy, so the new amount appears once update() has read the store
// again.
void T_Money::credit(int amount, bool redraw) {
    addToStoredInt(totalMoneyKey, amount);
    if (redraw)
        UpdateDisplay();
}

void T_Money::debit(int amount, bool redrawEvenIfRefused) {
    const int balance = stored();
    // A debit is paid in full or not at all: with 150 stored, a debit of 150 leaves 0; with 120
    // stored, it leaves 120 and nothing is written.
    if (balance >= amount)
        store(static_cast<long long>(balance) - amount);
    if (redrawEvenIfRefused)
        UpdateDisplay();
}

void T_Money::bir() {
    credit(500, true);
}
void T_Money::elli() {
    credit(50000, true);
}
void T_Money::yuzellik() {
    credit(150000, true);
}
void T_Money::ikiyuzelli() {
    credit(250000, true);
}
void T_Money::ucyuz() {
    credit(300000, true);
}
void T_Money::besyuz() {
    credit(500000, true);
}
void T_Money::birmilyon() {
    credit(1000000, true);
}
void T_Money::gunluk() {
    credit(500, false);
}
void T_Money::rastgele() {
    credit(engine().random().range(1000, 2000), false);
}
void T_Money::yuzelli() {
    credit(150000, false);
}
void T_Money::boya() {
    debit(50, true);
}
void T_Money::kazass() {
    debit(150, false);
}
void T_Money::hgspara() {
    debit(150, false);
}

// Adds value to the balance, despite the name. The sum is made in 64 bits and then clamped:
// 2147483000 plus 1000 becomes 2147483647 instead of wrapping to a negative number.
void T_Money::SetMoney(int value) {
    const long long next =
        std::clamp<long long>(static_cast<long long>(totalMoney) + value, INT_MIN, INT_MAX);
    totalMoney = static_cast<int>(next);
    UpdateDisplay();
    store(totalMoney);
}

void T_Money::UpdateDisplay() {
    // Without a label there is nothing to draw, and the balance is unaffected.
    if (Label* label = missing_.need(*this, HB_FIELD(totalMoneyText)))
        label->text = formatBalance(totalMoney, std::locale()) + " $";
}

void T_Money::PlayAudio(int id) {
    // Id 0 plays the purchase clip, any other id the error clip.
    if (AudioSource* source = missing_.need(*this, HB_FIELD(audioSource)))
        source->playOneShot(id == 0 ? buyClip : errorClip);
}

std::string T_Money::formatBalance(int balance, const std::locale& locale) {
    // Balances up to 50, negative ones included, are plain digits: -1500 gives "-1500", while 1500
    // goes through groupDigits() with the locale.
    return balance <= 50 ? std::to_string(balance) : groupDigits(balance, locale);
}

} // namespace hb
