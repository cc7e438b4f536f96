#include "app/OpenItemForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/OffenePostenForm.h"
#include "exchange/forms/ProvisionForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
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
    // DO FORM provisabrechnung from a print definition: modal over the print dialog, whose output
    // choice and title (the first word of the definition's text) its statements take.
    sales::print::druckbefehle().registerForm(QStringLiteral("provisabrechnung"), [](const expr::CallContext& call) {
        exchange::accounting::ProvisionAusgabe ausgabe;
        output::PrintContext* druck = nullptr;
        if (sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl()) {
            // A definition run once per ticked row opens the dialog for the first of them only.
            const sales::print::DruckKontext& k = lauf->kontext;
            if (!k.aauswahl.empty() && k.nid != 0 && k.nid != k.aauswahl.front())
                return expr::Value(true);
            ausgabe.args.nformat = lauf->nformat;
            ausgabe.args.noutput = lauf->noutput;
            ausgabe.args.cemail = lauf->cemail;
            ausgabe.args.coutfile = lauf->cfile;
            ausgabe.args.cfax = lauf->cfax;
            const QString titel = lauf->kontext.cTitel.trimmed();
            if (!titel.isEmpty())
                ausgabe.titel = titel;
            druck = &lauf->kontext.print;
        }
        exchange::forms::ProvisionForm form(listDialogSetup(QStringLiteral("provisabrechnung"), exchange::forms::ProvisionForm::kTyp),
                                            std::move(ausgabe), druck);
        const bool fertig = form.exec() == QDialog::Accepted;
        if (!fertig)
            call.variables.set(QStringLiteral("labort"), true);
        return expr::Value(fertig);
    });
}

}  // namespace mivo::app
