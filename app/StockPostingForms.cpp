/*
 * Registers the opening functions of the posting forms and a start mode that uses one of them. The
 * mode's handler looks the form up by name, so its name has to match the registered one.
 */
#include "app/StockPostingForms.h"

#include "frame/core/StartModes.h"
#include "frame/nav/EntryForms.h"
#include "stock/postings/forms/Oeffnen.h"

namespace mivo::app {

void registerStockPostingForms() {
    namespace P = stock::postings::forms;
    nav::registerEntryForm(QStringLiteral("umbuchung"), P::umbuchungOeffnen);
    nav::registerEntryForm(QStringLiteral("lagerumbuch"), P::lagerumbuchOeffnen);
    nav::registerEntryForm(QStringLiteral("produktion"), P::produktionOeffnen);
    nav::registerEntryForm(QStringLiteral("bestandsbuchung"), P::bestandsbuchungOeffnen);
    // After the login, beside the navigator, without article or position.
    frame::StartModes::instance().registerHandler(QStringLiteral("lager3"), [](frame::ModeRun&) {
        nav::openEntryForm({QStringLiteral("bestandsbuchung"), {}, false, false});
        // The result is 0 whether or not the form could be opened.
        return 0;
    });
}

}  // namespace mivo::app
