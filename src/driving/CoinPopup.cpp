/*
 * Watches the stored balance and shows each change as a signed amount that rises and fades.
 * Because it compares the store from frame to frame, whoever changes the coins need not call it;
 * several changes between two updates show as their sum.
 */
#include "driving/CoinPopup.hpp"

#include <algorithm>
#include <cstdlib>
#include <locale>

#include "core/T_Money.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
const glm::vec4 kReward{0.45f, 1.0f, 0.45f, 1.0f};
const glm::vec4 kFine{1.0f, 0.4f, 0.3f, 1.0f};
} // namespace

void CoinPopup::describe(Schema<CoinPopup>& s) {
    s.field("label", &CoinPopup::label)
        .field("duration", &CoinPopup::duration)
        .field("rise", &CoinPopup::rise);
}

void CoinPopup::start() {
    // Starting from the present balance keeps it from popping up as a reward.
    last_ = PrefsStore::Get().ReadInt(keys::Coins);
    if (Label* l = label.get()) {
        home_ = l->position;
        l->gameObject().setActive(false);
    }
}

void CoinPopup::update() {
    Label* l = label.get();
    const int coins = PrefsStore::Get().ReadInt(keys::Coins);
    const double now = engine().time();
    if (coins != last_ && l) {
        const int change = coins - last_;
        l->text = std::string(change > 0 ? "+" : "-") +
                  T_Money::formatBalance(std::abs(change), std::locale()) + " $";
        colour_ = change > 0 ? kReward : kFine;
        // A change during a running popup replaces its text and restarts the clock.
        shownAt_ = now;
        l->gameObject().setActive(true);
    }
    last_ = coins;
    if (!l || shownAt_ < 0.0)
        return;
    // The floor avoids dividing by a zero duration.
    const float t = static_cast<float>(now - shownAt_) / std::max(0.01f, duration);
    if (t >= 1.0f) {
        shownAt_ = -1.0;
        l->position = home_;
        l->gameObject().setActive(false);
        return;
    }
    l->position = home_ + glm::vec2(0.0f, -rise * t);
    // Fades slowly at first: halfway through, alpha is still 0.75.
    l->color = glm::vec4(glm::vec3(colour_), 1.0f - t * t);
}

} // namespace hb
