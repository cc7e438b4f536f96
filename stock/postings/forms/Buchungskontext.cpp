/*
 * Gathers database, user, posting settings and status-line callback into a StockContext; it holds
 * the database by pointer, so the database must outlive it.
 */
#include "stock/postings/forms/Buchungskontext.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "stock/StockSettings.h"

namespace mivo::stock::postings::forms {

StockContext buchungskontext(db::Database& db) {
    StockContext c;
    c.database = &db;
    c.userId = frame::appContext().user.nuserlogin;
    c.settings = readPostingSettings();
    c.statusText = [](const QString& text) { frame::setStatusText(text); };
    return c;
}

}  // namespace mivo::stock::postings::forms
