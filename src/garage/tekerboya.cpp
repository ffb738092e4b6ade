/*
 * Sells wheel colours: each colour handler passes a fixed colour to paint, which checks the stored
 * balance, takes the price, refreshes the label and recolours the material. The store holds the
 * real balance, and totalMoney is a copy of it for the label.
 */
#include "garage/tekerboya.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/T_Money.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_fields.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
constexpr int kPrice = 300;
}

void tekerboya::describe(Schema<tekerboya>& s) {
    s.field("teker", &tekerboya::teker)
        .field("totalMoney", &tekerboya::totalMoney)
        .field("totalMoneyKey", &tekerboya::totalMoneyKey)
        .field("totalMoneyText", &tekerboya::totalMoneyText);
    s.handler("beyaz", &tekerboya::beyaz)
        .handler("kirmzi", &tekerboya::kirmzi)
        .handler("sari", &tekerboya::sari)
        .handler("siyah", &tekerboya::siyah)
        .handler("mavi", &tekerboya::mavi)
        .handler("UpdateDisplay", &tekerboya::UpdateDisplay);
}

void tekerboya::start() {
    totalMoney = PrefsStore::Get().ReadInt(totalMoneyKey);
    UpdateDisplay();
}

void tekerboya::UpdateDisplay() {
    if (totalMoneyText) totalMoneyText->text = T_Money::formatBalance(totalMoney, std::locale()) + " $";
}

void tekerboya::paint(const glm::vec4& colour) {
    PrefsStore& p = PrefsStore::Get();
    // Read afresh, because totalMoney goes stale when coins are earned or spent elsewhere after
    // start.
    const int balance = p.ReadInt(totalMoneyKey);
    // A balance of exactly 300 is enough and leaves 0; at 299 nothing is charged or painted.
    if (balance < kPrice) return;
    totalMoney = balance - kPrice;
    p.WriteInt(totalMoneyKey, totalMoney);
    UpdateDisplay();
    if (teker) teker->setColor(colour);
}

} // namespace hb
