/*
 * Sells nine paint colours for coins and paints up to five materials. buy() checks the balance,
 * paints through apply(), saves the colour for the current truck, calls the wallet and marks the
 * slot as owned; SetColor() and SetColorads() only paint and save. kontrol() sets the slot objects
 * from the store, which is where ownership is kept. Slots count from 1 to 9, colours and
 * PaintSlots entries from 0 to 8.
 */
#include "garage/ColorPicker.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/T_Money.hpp"
#include "platform/store/prefs_key.hpp"
#include "core/prefs_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_fields.hpp"

namespace hb {

namespace {

// Only compared with the balance in buy(). The charge itself is left to the wallet's boya(), so
// the two amounts have to agree.
constexpr int kPrice = 50;

using SlotField = Ref<GameObject> ColorPicker::*;
// Holds member pointers rather than objects, so one constant table serves every ColorPicker;
// slot() applies them to the instance at hand.
struct SlotFields {
    const char* word; // slot n's numeral, also its store key
    SlotField lock, buyButton, ownedButton;
};

// The nine slots, in order: slot n sells colour n - 1.
const SlotFields kSlots[9] = {
    {"bir", &ColorPicker::bir, &ColorPicker::butonbir, &ColorPicker::satinbutonbir},
    {"iki", &ColorPicker::iki, &ColorPicker::butoniki, &ColorPicker::satinbutoniki},
    {"uc", &ColorPicker::uc, &ColorPicker::butonuc, &ColorPicker::satinbutonuc},
    {"dort", &ColorPicker::dort, &ColorPicker::butondort, &ColorPicker::satinbutondort},
    {"bes", &ColorPicker::bes, &ColorPicker::butonbes, &ColorPicker::satinbutonbes},
    {"alti", &ColorPicker::alti, &ColorPicker::butonalti, &ColorPicker::satinbutonalti},
    {"yedi", &ColorPicker::yedi, &ColorPicker::butonyedi, &ColorPicker::satinbutonyedi},
    {"sekiz", &ColorPicker::sekiz, &ColorPicker::butonsekiz, &ColorPicker::satinbutonsekiz},
    {"dokuz", &ColorPicker::dokuz, &ColorPicker::butondokuz, &ColorPicker::satinbutondokuz},
};

} // namespace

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
    // The schema copies the names.
    for (const SlotFields& f : kSlots) s.field(f.word, f.lock);
    // Slot 1 gives "butonbir" here and "satinbutonbir" below. The temporary string dies at the end
    // of the statement, so this depends on the copying noted above.
    for (const SlotFields& f : kSlots) s.field(("buton" + std::string(f.word)).c_str(), f.buyButton);
    for (const SlotFields& f : kSlots) s.field(("satinbuton" + std::string(f.word)).c_str(), f.ownedButton);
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

// n must be 1 to 9, as it indexes kSlots at n - 1. The result points at this object's own members
// and must not outlive it.
ColorPicker::Slot ColorPicker::slot(int n) {
    const SlotFields& f = kSlots[static_cast<size_t>(n - 1)];
    return {&(this->*f.lock), &(this->*f.buyButton), &(this->*f.ownedButton)};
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
        // Only a stored 1 counts as owned. For any other value just the lock is touched, and the
        // two buttons keep the state they had.
        if (PrefsStore::Get().ReadInt(keys::PaintSlots[static_cast<size_t>(n - 1)]) == 1) {
            setShown(*s.lock, false);
            setShown(*s.buyButton, false);
            setShown(*s.ownedButton, true);
        } else {
            setShown(*s.lock, true);
        }
    }
}

// Returns false, with nothing painted, when id is outside Colors; callers save the colour only on
// true. Materials that are not set are skipped and do not make it fail.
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
    // Read from the store rather than from totalMoney, which dates from start(), so coins earned
    // since then count.
    if (p.ReadInt(totalMoneyKey) < kPrice) return;
    const int id = n - 1;
    // Done before anything is saved or charged, so a slot without an entry in Colors costs
    // nothing.
    if (!apply(id)) return;
    // The colour is saved per truck, while the ownership flag below is stored by slot alone: a
    // colour bought for one truck is owned for all of them.
    p.WriteInt(prefsKey(keys::TruckColor, p.ReadInt(keys::TruckID)), id);
    if (cahs) cahs->play();
    if (paralar) paralar->boya();
    else logLine("ColorPicker: no wallet (paralar) to charge");
    Slot s = slot(n);
    setShown(*s.buyButton, false);
    // Has to be written before kontrol(), which reads it back to show the owned button. In the
    // other order the slot would still be drawn as locked.
    p.WriteInt(keys::PaintSlots[static_cast<size_t>(id)], 1);
    kontrol();
    setShown(*s.lock, false);
}

// id is a colour index, not a slot number: 0 is the colour slot 1 sells.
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
