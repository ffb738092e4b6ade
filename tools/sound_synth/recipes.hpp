#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr int sampleRate = 22050;

// How one game sound is made. Loops are built so their last sample runs on into their
// first: every partial completes a whole number of cycles over the loop.
struct Recipe {
    const char* name;
    double seconds;
    bool loop;
    std::vector<float> (*make)(int rate);
};

std::span<const Recipe> recipes();
const Recipe* findRecipe(std::string_view name);

// Vehicle sounds.
std::vector<float> engineLoop(int rate);
std::vector<float> horn0(int rate);
std::vector<float> horn1(int rate);
std::vector<float> horn2(int rate);
std::vector<float> horn3(int rate);
std::vector<float> reverseBeeper(int rate);
std::vector<float> carAlarm(int rate);

// Game and interface sounds.
std::vector<float> cash(int rate);
std::vector<float> success(int rate);
std::vector<float> failure(int rate);
std::vector<float> countdownTick(int rate);
std::vector<float> box(int rate);
std::vector<float> click(int rate);

} // namespace synth
