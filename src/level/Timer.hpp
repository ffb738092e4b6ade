#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Label;

// A clock counting up from the moment its object starts: "MM : SS : hh".
class Timer : public Component {
  public:
    Ref<Label> timerLabel;

    static void describe(Schema<Timer>& s);
    void start() override;
    void update() override;
    // "MM : SS : hh", each at least two digits: what the label shows.
    static std::string text(int32_t minutes, int32_t seconds, int32_t fraction);

  private:
    float timecount = 0.0f;
    float starttime = 0.0f;
    int32_t fraction = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
};

} // namespace hb
