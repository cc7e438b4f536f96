#include "app/CalculationForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Programmkontext.h"
#include "output/print/Drucklauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/expr/Commands.h"
#include "production/calc/Kalkulationskopie.h"
#include "production/calc/Rechendienste.h"
#include "production/calc/forms/KalkgesamtForm.h"
#include "production/calc/forms/KalkvorgangForm.h"
#include "production/calc/forms/VorkalkForm.h"
#include "production/calc/forms/Zeitraumdialog.h"
#include "ui/main/entries/CopyServices.h"
#include "ui/main/services/Hauptliste.h"

namespace mivo::app {

namespace {

namespace c = production::calc;

// The caller's list rows into the dialog's session, so that "Nur ausgewählte Aufträge" sees them.
void listeUebernehmen(const db::DataSession& von, db::DataSession& nach) {
    const QString alias = QStringLiteral("curerg");
    const db::Cursor* erg = von.cursor(alias);
    if (!erg)
        return;
    db::Cursor& kopie = nach.createCursor(alias, erg->fields());
    for (int r = 0; r < erg->rowCount(); ++r)
        kopie.appendAsRead(erg->rowAt(r).values);
}

// The pre-calculation of one document printed at once with the workstation's `nkpos`.
bool sofortDrucken(qint64 beleg) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database)
        return false;
    db::DataSession session(*database);
    c::VorkalkAuswahl a;
    a.beleg = beleg;
    a.proPosition = c::forms::vorkalkProPosition();
    output::PrintContext druck;
    output::print::programmDruckkontext(druck);
    try {
        return c::vorkalkDrucken(session, a, druck, sales::listen::ausgabe(std::nullopt));
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Vorkalkulation konnte nicht erstellt werden."), e.message(), frame::IconExclamation);
        return false;
    }
}

}  // namespace

void registerCalculationForms() {
    const QString vorkalk = QStringLiteral("vorkalk");
    // vorkalk(document id): printed at once; without an id the dialog over the main list.
    nav::registerEntryForm(vorkalk, [vorkalk](const nav::EntryFormCall& call) {
        if (const qint64 beleg = call.args.value(0).toLongLong(); beleg > 0)
            return sofortDrucken(beleg);
        auto form = std::make_unique<c::forms::VorkalkForm>(listDialogSetup(vorkalk, c::forms::VorkalkForm::kTyp));
        nav::hauptlisteUebernehmen(form->session());
        return showEntryForm(std::move(form), true);
    });
    // `DO vorkalk WITH nformat, noutput, cemail, cfile, cfax` of a document list's print
    // definition: the dialog over the run's rows, printing to the run's output.
    output::print::druckbefehle().registerRoutine(vorkalk, [vorkalk](const expr::CallContext& call) {
        call.variables.set(QStringLiteral("labort"), true);
        output::print::Befehlsumgebung* lauf = output::print::laufenderBefehl();
        if (!lauf) {
            frame::basemsgbox(QStringLiteral("Die Vorkalkulation ist nur aus einem Ausdruck verfügbar."), frame::IconExclamation);
            return expr::Value(false);
        }
        output::ReportArgs ausgabe;
        ausgabe.nformat = lauf->nformat;
        ausgabe.noutput = lauf->noutput;
        ausgabe.cemail = lauf->cemail;
        ausgabe.coutfile = lauf->cfile;
        c::forms::VorkalkForm form(listDialogSetup(vorkalk, c::forms::VorkalkForm::kTyp), ausgabe);
        listeUebernehmen(lauf->session, form.session());
        form.exec();
        return expr::Value(true);
    });
    // kalkvorgang(document[, position, open position]): the document's pre-calculation rows.
    nav::registerEntryForm(QStringLiteral("kalkvorgang"), [](const nav::EntryFormCall& call) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return false;
        return showEntryForm(
            std::make_unique<c::forms::KalkvorgangForm>(*database, call.args.value(0).toLongLong(), call.args.value(1).toLongLong()), call.modal);
    });
    // kalkgesamt(document id): the whole-order calculation of the document form's "Kalkulation".
    nav::registerEntryForm(QStringLiteral("kalkgesamt"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<c::forms::KalkgesamtForm>(listDialogSetup(QStringLiteral("kalkgesamt"), 0), call.args.value(0).toLongLong()),
                             call.modal);
    });
    c::rechendienste().zeitraum = c::forms::zeitraumFragen;
    // A document copy with "Kalkulation kopieren": the header values, written with the copy.
    entries::CopyServices dienste = entries::copyServices();
    dienste.copycalculation = [](db::DataSession& session, qint64 quelle, qint64 kopie) {
        c::copycalculation(session, quelle, 0, kopie, 0, true);
        for (const char* alias : {"kalkkopie_positionen", "kalkkopie_werte"})
            if (db::Cursor* puffer = session.cursor(QString::fromUtf8(alias))) {
                const db::CommitResult r = session.commit(*puffer);
                if (!r.ok)
                    throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
            }
    };
    entries::setCopyServices(std::move(dienste));
}

}  // namespace mivo::app
