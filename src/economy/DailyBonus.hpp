#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// Opens the random-bonus panel once a day, for players past their first visit: the panel
// holds the rastgele that pays out as it is shown.
class DailyBonus : public Component {
  public:
    Ref<GameObject> panel;
    std::string dayKey = "BonusDay";
    std::string registeredKey = "kayit";
    static void describe(Schema<DailyBonus>& s);
    void start() override;
    // Days since 1970 by the system clock; tests set it.
    static inline int (*today)() = nullptr;
};

} // namespace hb
