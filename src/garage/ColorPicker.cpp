#include "garage/ColorPicker.hpp"

#include "core/PrefsStore.hpp"
#include "core/T_Money.hpp"
#include "core/prefs_key.hpp"
#include "core/prefs_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

namespace {
constexpr int kPrice = 50;
}

void ColorPicker::describe(Schema<ColorPicker>& s) {
    s.field("renk", &ColorPicker::renk)
        .field("mini", &ColorPicker::mini)
        .field("yenibir", &ColorPicker::yenibir)
        .field("yeniki", &ColorPicker::yeniki)
        .field("son", &ColorPicker::son)
        .field("paralar", &ColorPicker::paralar)
        .field("Colors", &ColorPicker::Colors)
        .field("totalMoney", &ColorPicker::totalMoney)
        .field("totalMoneyKey", &ColorPicker::totalMoneyKey)
        .field("cahs", &ColorPicker::cahs);
    const char* words[9] = {"bir", "iki", "uc", "dort", "bes", "alti", "yedi", "sekiz", "dokuz"};
    Ref<GameObject> ColorPicker::*locks[9] = {&ColorPicker::bir,  &ColorPicker::iki,   &ColorPicker::uc,
                                              &ColorPicker::dort, &ColorPicker::bes,   &ColorPicker::alti,
                                              &ColorPicker::yedi, &ColorPicker::sekiz, &ColorPicker::dokuz};
    Ref<GameObject> ColorPicker::*buys[9] = {
        &ColorPicker::butonbir,  &ColorPicker::butoniki,  &ColorPicker::butonuc,
        &ColorPicker::butondort, &ColorPicker::butonbes,  &ColorPicker::butonalti,
        &ColorPicker::butonyedi, &ColorPicker::butonsekiz, &ColorPicker::butondokuz};
    Ref<GameObject> ColorPicker::*owned[9] = {
        &ColorPicker::satinbutonbir,  &ColorPicker::satinbutoniki,  &ColorPicker::satinbutonuc,
        &ColorPicker::satinbutondort, &ColorPicker::satinbutonbes,  &ColorPicker::satinbutonalti,
        &ColorPicker::satinbutonyedi, &ColorPicker::satinbutonsekiz, &ColorPicker::satinbutondokuz};
    // Field names outlive this call: the schema copies them.
    for (int k = 0; k < 9; ++k) s.field(words[k], locks[k]);
    for (int k = 0; k < 9; ++k) s.field(("buton" + std::string(words[k])).c_str(), buys[k]);
    for (int k = 0; k < 9; ++k) s.field(("satinbuton" + std::string(words[k])).c_str(), owned[k]);
    s.handler("birboya", &ColorPicker::birboya)
        .handler("ikiboya", &ColorPicker::ikiboya)
        .handler("ucboya", &ColorPicker::ucboya)
        .handler("dortboya", &ColorPicker::dortboya)
        .handler("besboya", &ColorPicker::besboya)
        .handler("altiboya", &ColorPicker::altiboya)
        .handler("yediboya", &ColorPicker::yediboya)
        .handler("sekizboya", &ColorPicker::sekizboya)
        .handler("dokuzboya", &ColorPicker::dokuzboya)
        .handler("SetColor", &ColorPicker::SetColor)
        .handler("SetColorads", &ColorPicker::SetColorads)
        .handler("kontrol", &ColorPicker::kontrol);
}

ColorPicker::Slot ColorPicker::slot(int n) {
    Ref<GameObject>* locks[9] = {&bir, &iki, &uc, &dort, &bes, &alti, &yedi, &sekiz, &dokuz};
    Ref<GameObject>* buys[9] = {&butonbir,  &butoniki,  &butonuc,    &butondort, &butonbes,
                                &butonalti, &butonyedi, &butonsekiz, &butondokuz};
    Ref<GameObject>* owned[9] = {&satinbutonbir,  &satinbutoniki,  &satinbutonuc,
                                 &satinbutondort, &satinbutonbes,  &satinbutonalti,
                                 &satinbutonyedi, &satinbutonsekiz, &satinbutondokuz};
    const size_t k = static_cast<size_t>(n - 1);
    return {locks[k], buys[k], owned[k]};
}

void ColorPicker::start() {
    totalMoney = PrefsStore::Get().ReadInt(totalMoneyKey);
    kontrol();
}

static void setShown(Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

void ColorPicker::kontrol() {
    for (int n = 1; n <= 9; ++n) {
        Slot s = slot(n);
        if (PrefsStore::Get().ReadInt(keys::PaintSlots[static_cast<size_t>(n - 1)]) == 1) {
            setShown(*s.lock, false);
            setShown(*s.buyButton, false);
            setShown(*s.ownedButton, true);
        } else {
            setShown(*s.lock, true);
        }
    }
}

bool ColorPicker::apply(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        logLine("ColorPicker: no colour " + std::to_string(id) + " (" + std::to_string(Colors.size()) +
                " colours)");
        return false;
    }
    for (auto* m : {&renk, &mini, &yenibir, &yeniki, &son})
        if (*m) (*m)->setColor(Colors[static_cast<size_t>(id)]);
    return true;
}

void ColorPicker::buy(int n) {
    PrefsStore& p = PrefsStore::Get();
    if (p.ReadInt(totalMoneyKey) < kPrice) return;
    const int id = n - 1;
    if (!apply(id)) return;
    p.WriteInt(prefsKey(keys::TruckColor, p.ReadInt(keys::TruckID)), id);
    if (cahs) cahs->play();
    if (paralar) paralar->boya();
    else logLine("ColorPicker: no wallet (paralar) to charge");
    Slot s = slot(n);
    setShown(*s.buyButton, false);
    p.WriteInt(keys::PaintSlots[static_cast<size_t>(id)], 1);
    kontrol();
    setShown(*s.lock, false);
}

void ColorPicker::SetColor(int id) {
    if (!apply(id)) return;
    PrefsStore& p = PrefsStore::Get();
    p.WriteInt(prefsKey(keys::TruckColor, p.ReadInt(keys::TruckID)), id);
}

void ColorPicker::SetColorads(int id) {
    if (!apply(id)) return;
    PrefsStore& p = PrefsStore::Get();
    p.WriteInt(prefsKey(keys::TruckColor, p.ReadInt(keys::TruckID)), id);
    if (cahs) cahs->play();
}

} // namespace hb
