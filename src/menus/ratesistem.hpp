#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

// The "rate us" panel, shown until the player has taken the rating step once. It asks only a
// player who has been here before: never in the run of the game in which the welcome card
// greeted a new player. And it never sits behind or beside another card: while one of
// `cards`, the store's review dialog or an advert shows it stands aside, and comes back
// when they have gone (unless the player has put it away meanwhile).
class ratesistem : public Component {
  public:
    Ref<GameObject> ratepanel;
    std::vector<Ref<GameObject>> cards; // optional: the screen's other cards

    static void describe(Schema<ratesistem>& s);
    void start() override;
    void update() override;
    void ratekaydet();

  private:
    bool anotherCardShown() const;
    bool steppedAside_ = false;
};

} // namespace hb
