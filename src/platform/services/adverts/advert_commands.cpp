#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/adverts/advert_service.hpp"

namespace hb {

// `ad` prints the network's state; `ad fill|load-fail` decides the loads under way (or
// the next one), `ad reward` runs the showing video to its end, `ad close` closes it.
void registerAdvertCommands(Console& console) {
    console.add("ad", [&console](const CommandArgs& a, std::ostream& out) {
        AdvertService& ads = console.engine().service<AdvertService>();
        if (a.size() < 2) {
            out << ads.describe() << "\n";
            return;
        }
        const std::string& what = a[1];
        if (what == "fill")
            ads.forceNextAnswer(AdvertService::Answer::Fill);
        else if (what == "load-fail")
            ads.forceNextAnswer(AdvertService::Answer::Fail);
        else if (what == "reward") {
            if (!ads.finishShowing())
                throw CommandError("ad reward: no advert is showing");
        } else if (what == "close") {
            if (!ads.closeShowing())
                throw CommandError("ad close: no advert is showing");
        } else
            throw CommandError("usage: ad [load-fail|fill|reward|close]");
    });
}

} // namespace hb
