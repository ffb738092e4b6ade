/*
 * Pays a random coin bonus into the stored balance, once from start() and again on each
 * rastgeles() call.
 */
#include "economy/rastgele.hpp"

#include "economy/saturating_coins.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void rastgele::describe(Schema<rastgele>& s) {
    s.field("totalMoney", &rastgele::totalMoney)
        .field("totalMoneyKey", &rastgele::totalMoneyKey)
        .field("totalMoneyText", &rastgele::totalMoneyText);
    s.handler("rastgeles", &rastgele::rastgeles);
}

void rastgele::start() {
    // Read before the bonus is paid, and not refreshed by rastgeles(), so the label's figure
    // leaves the bonus out.
    totalMoney = PrefsStore::Get().ReadInt(totalMoneyKey);
    rastgeles();
}

void rastgele::rastgeles() {
    addCoins(totalMoneyKey, engine().random().range(1000, 2000));
}

void rastgele::update() {
    if (Label* label = totalMoneyText.get())
        label->text = std::to_string(totalMoney);
}

} // namespace hb
