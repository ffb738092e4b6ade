/*
 * Registers the component types of the services and adds two console commands. The commands look
 * the services up through the console's engine each time they run: one prints what AppServices and
 * ShareSheet have recorded, the other reports on ReviewService or steers it.
 */
#include "platform/services/service_commands.hpp"

#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/review_dialog.hpp"
#include "platform/services/review_service.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/transient_notice.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void registerServiceTypes(TypeRegistry& r) {
    registerUiTypes(r);
    r.add<ReviewDialog>("ReviewDialog");
    r.add<TransientNotice>("TransientNotice");
}

void registerServiceCommands(Console& console) {
    // The closures copy this pointer and run after this function has returned, so the console has
    // to stay where it is for as long as its commands can be called.
    Console* c = &console;
    c->add("services", [c](const CommandArgs&, std::ostream& out) {
        Engine& e = c->engine();
        for (const std::string& page : e.service<AppServices>().requestedPages())
            out << "page " << page << "\n";
        const ShareSheet& sheet = e.service<ShareSheet>();
        // Decided by the count, not the text, so sharing an empty text still prints a line.
        if (sheet.shareCount() > 0)
            out << "shared " << sheet.lastShared() << "\n";
    });
    c->add("review", [c](const CommandArgs& a, std::ostream& out) {
        ReviewService& review = c->engine().service<ReviewService>();
        // The first entry is the command word itself, so fewer than two means a bare `review`.
        if (a.size() < 2) {
            out << "requests=" << review.requestCount() << " launches=" << review.launchCount()
                << " dialog=" << (review.dialogOpen() ? "open" : "closed") << "\n";
            return;
        }
        const std::string& op = a[1];
        if (op == "fail")
            review.failRequestsWith(ReviewErrorCode::ServiceUnavailable);
        else if (op == "ok")
            review.failRequestsWith(ReviewErrorCode::NoError);
        else if (op == "close")
            review.closeDialog();
        else
            throw CommandError("review takes fail, ok or close, not '" + op + "'");
    });
}

} // namespace hb
