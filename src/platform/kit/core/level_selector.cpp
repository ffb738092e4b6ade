/*
 * Shows stored level progress on a grid of buttons and starts the level that is picked. On start
 * the buttons are built if none are listed, then bound, then filled in by refresh; a click comes
 * back through selectLevel. A button's place in `buttons` is its level number, counted from 0, and
 * binding, display and the stored keys all rely on it. Progress is read from the store each time
 * and not kept here, so refresh must run again after it changes.
 */
#include "platform/kit/core/level_selector.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
GameObject* child(GameObject& g, const char* name) {
    Transform* t = g.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

void setText(GameObject& g, const char* name, const std::string& text) {
    if (GameObject* c = child(g, name))
        if (auto* l = c->getComponent<Label>())
            l->text = text;
}

void show(GameObject& g, const char* name, bool shown) {
    if (GameObject* c = child(g, name))
        c->setActive(shown);
}
} // namespace

void LevelSelector::describe(Schema<LevelSelector>& s) {
    s.field("levelScene", &LevelSelector::levelScene)
        .field("levelCount", &LevelSelector::levelCount)
        .field("buttons", &LevelSelector::buttons)
        .field("buttonPrefab", &LevelSelector::buttonPrefab)
        .field("buttonParent", &LevelSelector::buttonParent)
        .field("columns", &LevelSelector::columns)
        .field("firstCell", &LevelSelector::firstCell)
        .field("cellStep", &LevelSelector::cellStep)
        .field("untimedLevels", &LevelSelector::untimedLevels);
    s.handler("selectLevel", &LevelSelector::selectLevel)
        .handler("refresh", &LevelSelector::refresh);
}

// The stored value is a count, not a level number: with 3 stored, levels 0, 1 and 2 are open and
// level 3 is locked.
bool LevelSelector::isOpen(int level) {
    return level >= 0 && level < PrefsStore::Get().ReadInt(kitCatalogue().openLevels);
}

int LevelSelector::stars(int level) {
    // Clamped because the store can hold any integer, while a button has three stars to show.
    return std::clamp(PrefsStore::Get().ReadInt(prefsKey(kitCatalogue().levelStars, level)), 0, 3);
}

// No stars counts as never completed, so the stored times are not even read. Both parts are cut to
// whole numbers: 1 minute and 5.8 seconds give "1:05".
std::string LevelSelector::bestTimeText(int level) {
    if (stars(level) == 0)
        return "";
    const PrefsStore& p = PrefsStore::Get();
    const float m = p.ReadFloat(prefsKey(kitCatalogue().bestMinutes, level));
    const float s = p.ReadFloat(prefsKey(kitCatalogue().bestSeconds, level));
    // Stored floats are not checked on reading; a value no int can hold is no time either.
    constexpr float kTooLong = static_cast<float>(std::numeric_limits<int>::max());
    // This must come before the casts below: turning a NaN, an infinity or a float too large for
    // int into an int is undefined behaviour.
    if (!std::isfinite(m) || !std::isfinite(s) || m < 0.0f || s < 0.0f || m >= kTooLong ||
        s >= kTooLong)
        return "";
    return fmt::format("{}:{:02}", static_cast<int>(m), static_cast<int>(s));
}

// Listed buttons win over the prefab. Binding follows building so that built buttons get their
// click too, and a button that already has click bindings keeps them unchanged.
void LevelSelector::start() {
    if (buttons.empty() && !buttonPrefab.empty())
        buildFromPrefab();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i].get(); b && b->onClick.empty())
            bind(*b, static_cast<int>(i));
    refresh();
}

void LevelSelector::buildFromPrefab() {
    GameObject* parent = buttonParent ? buttonParent.get() : &gameObject();
    SceneLoader loader(engine().assetDir);
    // At least one column, since the cell sums below divide by it.
    const int cols = std::max(1, columns);
    for (int i = 0; i < levelCount; ++i) {
        std::string error;
        GameObject* g = loader.instantiate(gameObject().scene(), buttonPrefab, parent, error);
        if (!g) {
            logLine("LevelSelector: the level button '" + buttonPrefab +
                    "' cannot be built: " + error);
            // Buttons made before a failure stay in the list, and start still binds and fills
            // them.
            return;
        }
        // Object names count from 1, like the number shown on the button; level 0 is "Level1".
        g->setName("Level" + std::to_string(i + 1));
        auto* b = g->getComponent<Button>();
        if (!b) {
            logLine("LevelSelector: the prefab '" + buttonPrefab + "' has no Button");
            g->destroy();
            return;
        }
        // Cells fill row by row: with 4 columns, level 5 falls in column 1 of row 1, one cellStep
        // from firstCell on both axes.
        b->position = firstCell + glm::vec2(cellStep.x * static_cast<float>(i % cols),
                                            cellStep.y * static_cast<float>(i / cols));
        buttons.emplace_back(b);
    }
}

void LevelSelector::bind(Button& b, int level) {
    Binding binding;
    binding.target = Ref<Component>(this);
    // The handler is found by the name given in describe, so the two strings must match; if it is
    // not found the button is left without a click.
    binding.handler = type() ? type()->handler("selectLevel") : nullptr;
    binding.constant = Value(level);
    if (binding.handler)
        b.onClick.push_back(binding);
}

void LevelSelector::refresh() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i].get();
        // An empty entry is skipped but still uses up its number, so the buttons after it keep
        // their levels.
        if (!b)
            continue;
        const int level = static_cast<int>(i);
        // The list may hold more buttons than there are levels; the extra ones show as locked.
        const bool open = level < levelCount && isOpen(level);
        const int earned = open ? stars(level) : 0;
        GameObject& g = b->gameObject();
        b->interactable = open;
        setText(g, "Number", std::to_string(level + 1));
        setText(g, "Time", open && timed(level) ? bestTimeText(level) : "");
        show(g, "Lock", !open);
        show(g, "Star1", earned >= 1);
        show(g, "Star2", earned >= 2);
        show(g, "Star3", earned >= 3);
    }
}

// Searches the list each time, which is cheap for a handful of levels; an empty list makes every
// level timed.
bool LevelSelector::timed(int level) const {
    return std::find(untimedLevels.begin(), untimedLevels.end(), level) == untimedLevels.end();
}

void LevelSelector::selectLevel(int n) {
    if (n < 0 || n >= levelCount) {
        logLine("LevelSelector: there is no level " + std::to_string(n) + " (levels 0 to " +
                std::to_string(levelCount - 1) + ")");
        return;
    }
    // Checked here as well as through `interactable`, because the handler can be bound to or
    // called from elsewhere.
    if (!isOpen(n)) {
        logLine("LevelSelector: level " + std::to_string(n) + " is not open yet");
        return;
    }
    // Stored before the load, so that the choice is in place for the scene that opens.
    PrefsStore::Get().WriteInt(kitCatalogue().chosenLevel, n);
    engine().loadScene(levelScene);
}

} // namespace hb
