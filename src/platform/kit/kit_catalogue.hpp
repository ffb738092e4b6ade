#pragma once
#include <string>

namespace hb {

class PrefsStore;

// What the kit's pieces need from the game they serve: the names of the stored keys they
// read and write, and how a fresh store is filled. Key names belong to the game's own
// catalogue, so the game fills this in once at start-up, before the first scene loads.
struct KitCatalogue {
    std::string chosenTruck;     // index of the truck the player drives
    std::string fittedHorn;      // truck index + this: item number of its fitted horn
    std::string openLevels;      // levels below this count are open
    std::string levelStars;      // + level: stars earned there
    std::string bestMinutes;     // + level: best remaining time, minutes (float)
    std::string bestSeconds;     // + level: best remaining time, seconds (float)
    std::string chosenLevel;     // the level to play next
    // What a new player starts with; null: the game has no first-run step.
    void (*writeFirstRunDefaults)(PrefsStore& store, int startingCoins) = nullptr;
};

inline KitCatalogue& kitCatalogue() {
    static KitCatalogue catalogue;
    return catalogue;
}

} // namespace hb
