/*
 * Reads the stored coins into totalMoney at start and pays the reward to the store under the same
 * key.
 */
#include "ads/odullufinish.hpp"

#include "economy/saturating_coins.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void odullufinish::describe(Schema<odullufinish>& s) {
    s.field("totalMoney", &odullufinish::totalMoney).field("totalMoneyKey", &odullufinish::totalMoneyKey);
    s.handler("ac", &odullufinish::ac);
}

void odullufinish::created() {
    totalMoney = PrefsStore::Get().ReadInt(totalMoneyKey);
}

void odullufinish::OyuncuyuOdullendir() {
    addCoins(totalMoneyKey, 500);
}

} // namespace hb
