/*
 * Connects the document form's buttons to the sales commands. A button name leads to a lambda that
 * builds an environment from the open form, runs the command on the form's document and then lets
 * the form refresh itself. The successor buttons have their own path, because success there
 * replaces the form. The extra-fields form and the print services are registered alongside.
 */
#include "app/DocumentCommandForms.h"

#include "app/EntryFormSetup.h"
#include "app/OutputServices.h"
#include "app/PrintForms.h"
#include "output/Programmkontext.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "sales/print/DrucklaufDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Druckbefehle.h"
#include "sales/documents/editor/Einkaufsbefehle.h"
#include "sales/documents/editor/Nachfolger.h"
#include "sales/documents/editor/Nachfolgerwahl.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AufzusatzForm.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegPanels.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"


namespace mivo::app {

namespace {

using sales::forms::AuftragForm;
using sales::forms::BelegSeitenKontext;

// The form's own save step: what it stored counts as saved when the form closes.
sales::Befehlsumgebung umgebung(BelegSeitenKontext& k) {
    // The environment refers to the page context and the form without owning them, so it must not
    // be kept beyond the command it was built for.
    sales::Befehlsumgebung u;
    // The pointer is null when the page sits in another kind of form. Saving then still works,
    // only the form's own flag is not updated.
    auto* form = dynamic_cast<AuftragForm*>(&k.form);
    u.speichern = [form](sales::SalesDocument& doc) {
        const bool ok = sales::speichern(doc.session(), doc.auftrag(), doc.stand);
        // The flag only ever goes from false to true. If a first save stored something and a
        // second one stores nothing, it stays true. It is updated even when the save reports
        // failure, since part may have been stored.
        if (form)
            form->lsaved = form->lsaved || doc.stand.lsaved;
        return ok;
    };
    u.saveall = [&k](sales::SalesDocument&) { return k.form.saveall(); };
    u.fenstertitel = k.form.windowTitle();
    return u;
}

// After a command the form shows what is stored now.
template <class Fn>
void befehl(const QString& name, Fn fn) {
    // The environment is built anew on each press, so the window title is the current one. The
    // refresh is skipped once the form is marked as unloading.
    sales::forms::registerBelegBefehl(name, [fn](BelegSeitenKontext& k) {
        const sales::Befehlsumgebung u = umgebung(k);
        fn(k.doc, u);
        if (auto* form = dynamic_cast<AuftragForm*>(&k.form); form && !form->lformunload)
            form->nachBefehl();
    });
}

// Prints the protocol from the cursor `curbericht`, which must already stand in the given session.
// If it is absent, nothing is printed and no message appears.
void protokollDrucken(db::DataSession& session) {
    const db::Cursor* bericht = session.cursor(QStringLiteral("curbericht"));
    if (!bericht)
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    const report::Rows zeilen = sales::print::cursorZeilen(*bericht, QStringLiteral("curbericht"));
    output::ReportData data;
    // The report data only points at the rows, so they have to stay alive until the print call has
    // returned.
    data.rows = &zeilen;
    output::ReportArgs args;
    args.creport = sales::kProtokollReport;
    args.nformat = 0;  // the preview first; its print asks for the printer
    output::prg_report(druck, data, args);
}

}  // namespace

void registerDocumentCommandForms() {
    // The follow-up documents register their successor picker; until they do, a navigator
    // subsystem "uauftrag" (source id, target kind; answer `nauftrag`) serves where there is one.
    if (!sales::nachfolgerwahl())
        sales::setNachfolgerwahl([](db::DataSession&, qint64 quelle, int ziel) -> int {
            // A missing subsystem, a run that reports false and an answer without `nauftrag` all
            // end in -1. Only the first of these shows a message here.
            if (!nav::hasSubsystem(QStringLiteral("uauftrag"))) {
                frame::basemsgbox(sales::nachfolgerwahlFehlt(), frame::IconExclamation);
                return -1;
            }
            QVariantMap antwort;
            if (!nav::runSubsystem(QStringLiteral("uauftrag"), {{QStringLiteral("id"), quelle}, {QStringLiteral("typ"), ziel}}, antwort))
                return -1;
            return antwort.value(QStringLiteral("nauftrag"), -1).toInt();
        });

    // The button is captured by value, since the loop variable is gone by the time the command
    // runs.
    for (sales::Nachfolgeknopf knopf : sales::kNachfolgeknoepfe)
        sales::forms::registerBelegBefehl(sales::knopfBefehl(knopf), [knopf](BelegSeitenKontext& k) {
            auto* form = dynamic_cast<AuftragForm*>(&k.form);
            sales::NachfolgeUmgebung u;
            // Only the save step is taken over. It holds the form pointer itself and no reference
            // to the temporary environment, so it stays usable after that is gone.
            u.speichern = umgebung(k).speichern;
            // The successor's form replaces this one.
            u.ersetzen = [form](sales::SalesDocument&, qint64 nachfolger, qint64 nkat) {
                // The successor is opened first, and only then is the old form told that it has
                // been replaced.
                nav::openEntryForm({QStringLiteral("auftrag"), {nachfolger, nkat, -2}});
                if (form)
                    form->durchNachfolgerErsetzt();
            };
            // A command that ended early leaves the form showing what the save stored.
            if (!sales::nachfolgerErstellen(k.doc, knopf, u) && form && !form->lformunload)
                form->nachBefehl();
        });

    using sales::Druckknopf;
    using sales::Einkaufsknopf;
    // Every command gets the same handling through the helper. Where the sales function takes no
    // environment, as with the task or transport button, the lambda ignores it, but the form is
    // refreshed afterwards all the same.
    befehl(sales::knopfText(Druckknopf::Drucken), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::drucken(d, u); });
    befehl(sales::knopfText(Druckknopf::Aufgabe), [](sales::SalesDocument& d, const sales::Befehlsumgebung&) { sales::aufgabe(d); });
    befehl(sales::knopfText(Druckknopf::Wiedervorlage), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::wiedervorlage(d, u); });
    befehl(sales::knopfText(Druckknopf::Protokoll), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::protokoll(d, u); });
    befehl(sales::knopfText(Druckknopf::Fahrdienst), [](sales::SalesDocument& d, const sales::Befehlsumgebung&) { sales::fahrdienst(d); });
    befehl(sales::knopfText(Druckknopf::Speichern), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::speichernKnopf(d, u); });
    befehl(sales::knopfText(Druckknopf::Zusatzfelder), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::zusatzfelder(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Einkauf), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::einkauf(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Stueckliste),
           [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::fertigungsstueckliste(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Zahlung), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::zahlung(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Kalkulation), [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::kalkulation(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Vorkalkulation),
           [](sales::SalesDocument& d, const sales::Befehlsumgebung& u) { sales::vorkalkulation(d, u); });
    befehl(sales::knopfText(Einkaufsknopf::Fertigung), [](sales::SalesDocument& d, const sales::Befehlsumgebung&) { sales::fertigung(d); });

    // The extra fields are edited while the document form waits.
    nav::registerEntryForm(QStringLiteral("aufzusatz"), [](const nav::EntryFormCall& call) {
        // A missing id reads as 0. The fixed true keeps the form modal even if the call did not
        // ask for it.
        return showEntryForm(std::make_unique<sales::forms::AufzusatzForm>(
                                 entryFormSetup(QStringLiteral("aufzusatz"), sales::forms::AufzusatzForm::kTyp), call.args.value(0).toLongLong()),
                             true);
    });

    // This set starts out empty and is not read from the registered one, so services other than
    // the two assigned here keep the struct's defaults. A further print service belongs in this
    // block, before the set is moved away.
    sales::Druckdienste dienste;
    dienste.ausdruck = druckdialogZeigen;
    dienste.protokoll = protokollDrucken;
    sales::setDruckdienste(std::move(dienste));
}

}  // namespace mivo::app
