/*
 * Swaps two objects on reward; each reference is checked separately, so a missing one does not
 * stop the other from switching.
 */
#include "ads/rewardedcolor.hpp"

namespace hb {

void rewardedcolor::describe(Schema<rewardedcolor>& s) {
    s.field("boyafree", &rewardedcolor::boyafree).field("boyaeski", &rewardedcolor::boyaeski);
    s.handler("ac", &rewardedcolor::ac);
}

void rewardedcolor::OyuncuyuOdullendir() {
    if (GameObject* free = boyafree.get())
        free->setActive(true);
    if (GameObject* old = boyaeski.get())
        old->setActive(false);
}

} // namespace hb
