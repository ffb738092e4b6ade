/*
 * Pays the reward through the wallet's bir; when missing_ gives back no wallet, nothing is paid.
 */
#include "ads/odullupara.hpp"

#include "core/T_Money.hpp"

namespace hb {

void odullupara::describe(Schema<odullupara>& s) {
    s.field("parasistem", &odullupara::parasistem);
    s.handler("ac", &odullupara::ac);
}

void odullupara::OyuncuyuOdullendir() {
    if (T_Money* wallet = missing_.need(parasistem, *this, "parasistem"))
        wallet->bir();
}

} // namespace hb
