/*
 * Copies the stored totals into the labels and the experience slider, at start and again whenever
 * LoadState is called. A missing label is skipped, while a missing slider ends the fill and leaves
 * its text untouched. Nothing here writes to the store.
 */
#include "level/Statistics.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/store/prefs_format.hpp"
#include "core/prefs_keys.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
void show(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get())
        l->text = text;
}
std::string stored(const char* key) {
    return std::to_string(PrefsStore::Get().ReadInt(key));
}
} // namespace

void Statistics::describe(Schema<Statistics>& s) {
    s.field("TotalPassed", &Statistics::TotalPassed)
        .field("TotalFailed", &Statistics::TotalFailed)
        .field("PassedLevels", &Statistics::PassedLevels)
        .field("TotalCollisions", &Statistics::TotalCollisions)
        .field("TotalScores", &Statistics::TotalScores)
        .field("levelXpTXT", &Statistics::levelXpTXT)
        .field("levelXP", &Statistics::levelXP);
    s.handler("LoadState", &Statistics::LoadState);
}

void Statistics::start() {
    LoadState();
}

void Statistics::LoadState() {
    show(TotalPassed, stored(keys::TotalPassed));
    show(TotalFailed, stored(keys::TotalFailed));
    show(PassedLevels, stored(keys::PassedLevels));
    show(TotalCollisions, stored(keys::TotalCollisions));
    show(TotalScores, stored(keys::Coins) + " $");
    Slider* slider = levelXP.get();
    if (!slider)
        return;
    // Set without notifying, so filling the screen does not set off the slider's change handlers.
    slider->setValueWithoutNotify(static_cast<float>(PrefsStore::Get().ReadInt(keys::LevelXP)));
    // Keeps the value within 0 and maxValue: 130 stored against a maximum of 100 becomes 100.
    // std::clamp needs maxValue to be at least 0.
    slider->setValueWithoutNotify(std::clamp(slider->value, 0.0f, slider->maxValue));
    // Shows the clamped value, so text and slider agree: 100 in that example, not 130.
    show(levelXpTXT, formatFloatShortest(slider->value));
}

} // namespace hb
