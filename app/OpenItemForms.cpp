#include "app/OpenItemForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/OffenePostenForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "production/dayplan/forms/UebersichtForm.h"

#include <QDir>

namespace mivo::app {

namespace {

// The result list `uebersicht` over the caller's `details`, modeless and independent of its caller.
void detailsZeigen(db::DataSession& session, int typ) {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    static const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(datei).rows;
    auto* liste = new production::dayplan::forms::UebersichtForm(session, QStringLiteral("details"), typ, rows);
    liste->setAttribute(Qt::WA_DeleteOnClose);
    liste->show();
}

}  // namespace

void registerOpenItemForms() {
    nav::registerEntryForm(QStringLiteral("stats3"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("stats3");
        return showEntryForm(std::make_unique<exchange::forms::OffenePostenForm>(listDialogSetup(name, exchange::forms::OffenePostenForm::kTyp),
                                                                                 detailsZeigen),
                             false);
    });
}

}  // namespace mivo::app
