#pragma once
// What the headless benches share: a level opened headless as a player would reach it,
// console lines run on it, resting cones laid beside its spawn, and the bodies still awake.
#include <memory>
#include <string>
#include <vector>

namespace hb {
class Engine;
class GameObject;
} // namespace hb

namespace hb::bench {

// Runs console lines; false (with the error printed) when one fails.
bool run(Engine& engine, const std::string& text);
// A headless engine with the game's console commands and no player file.
std::unique_ptr<Engine> newEngine();
// Loads level `level` (0-based TruckLevelID) as a player reaches it, lets the truck settle at
// its spawn, then runs the console lines `then`. False with the reason in `error`.
bool enterLevel(Engine& engine, int level, std::string* error, const std::string& then = "");
// A new engine in level `level`, the truck standing at its spawn; null (the reason printed)
// when it cannot load.
std::unique_ptr<Engine> openLevel(int level);
// Up to `count` real cones on the ground in a grid to the truck's left, off its path; the
// number placed, or -1 when there is no truck or a cone cannot be made.
int layCones(Engine& engine, int count, std::vector<GameObject*>* laid = nullptr);
// Dynamic bodies Bullet keeps simulating (not asleep).
int awakeBodies(Engine& engine);

} // namespace hb::bench
