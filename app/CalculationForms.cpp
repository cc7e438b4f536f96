#include "app/CalculationForms.h"

#include "app/EntryFormSetup.h"
#include "articles/ArtikelKopie.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Programmkontext.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "production/calc/Kalkulationskopie.h"
#include "production/calc/Rechendienste.h"
#include "production/calc/forms/KalkgesamtForm.h"
#include "production/calc/forms/KalkvorgangForm.h"
#include "production/calc/forms/VorkalkForm.h"
#include "production/calc/forms/Zeitraumdialog.h"
#include "sales/positions/PositionKopieren.h"
#include "schema/Fields.h"
#include "navigator/entries/CopyServices.h"
#include "navigator/services/Hauptliste.h"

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
    output::programmDruckkontext(druck);
    try {
        return c::vorkalkDrucken(session, a, druck, sales::listen::ausgabe(std::nullopt));
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Vorkalkulation konnte nicht erstellt werden."), e.message(), frame::IconExclamation);
        return false;
    }
}

// The copied calculation values stand buffered in the session; written at once, so that the
// copy's own save finds nothing of them left over.
void kalkulationSchreiben(db::DataSession& session) {
    for (const char* alias : {"kalkkopie_positionen", "kalkkopie_werte"})
        if (db::Cursor* puffer = session.cursor(QString::fromUtf8(alias))) {
            const db::CommitResult r = session.commit(*puffer);
            if (!r.ok)
                throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
        }
}

// A sales position copied with its calculation: its calculation article (with bill of material
// and set times) bound to the new position, which then names the copy where the source named
// the original, and the position's calculation values under the new document.
void positionskalkulationKopieren(db::DataSession& session, qint64 quelle, db::Cursor& neu) {
    namespace D = fields::auftragdetail;
    namespace R = fields::artikel;
    namespace A = fields::auftrag;
    db::Database& database = session.database();
    const qint64 neuId = neu.id();
    const qint64 zielBeleg = neu.value(QString::fromUtf8(D::adt_naufid)).toInt();
    const qint64 quellBeleg =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_naufid, D::kTable, D::adt_nid), {quelle}).toLongLong();
    const qint64 artikel = database
                               .scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} <> 99 AND ", R::art_nid, R::kTable,
                                                   R::art_nadtid, R::art_nfert) +
                                           db::liveRows(database),
                                       {quelle})
                               .toLongLong();
    if (artikel != 0) {
        articles::KopieAufruf aufruf;
        aufruf.ncopy = artikel;
        aufruf.nadtid = neuId;
        // The copy belongs to the new document's customer; a document not stored yet keeps the source's.
        aufruf.nadrid = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nadrid, A::kTable, A::auf_nid), {zielBeleg})
                            .toLongLong();
        const qint64 kopie = articles::copy_artikel(session, aufruf);
        if (kopie == 0)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Kalkulation der Position wurde nicht kopiert."));
        if (!neu.locateById(neuId))
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die neue Position ist nach dem Kopieren nicht mehr vorhanden."));
        if (neu.value(QString::fromUtf8(D::adt_nartid)).toInt() == artikel)
            neu.setValue(QString::fromUtf8(D::adt_nartid), db::Value(kopie));
    }
    c::copycalculation(session, quellBeleg, quelle, zielBeleg, neuId, false);
    kalkulationSchreiben(session);
}

}  // namespace

void registerCalculationForms() {
    const QString vorkalk = QStringLiteral("vorkalk");
    // vorkalk(document id): printed at once; without an id the dialog over the main list.
    nav::registerEntryForm(vorkalk, [vorkalk](const nav::EntryFormCall& call) {
        if (const qint64 beleg = call.args.value(0).toLongLong(); beleg > 0)
            return sofortDrucken(beleg);
        auto form = std::make_unique<c::forms::VorkalkForm>(listDialogSetup(vorkalk, c::forms::VorkalkForm::kTyp));
        navigator::hauptlisteUebernehmen(form->session());
        return showEntryForm(std::move(form), true);
    });
    // `DO vorkalk WITH nformat, noutput, cemail, cfile, cfax` of a document list's print
    // definition: the dialog over the run's rows, printing to the run's output.
    sales::print::druckbefehle().registerRoutine(vorkalk, [vorkalk](const expr::CallContext& call) {
        call.variables.set(QStringLiteral("labort"), true);
        sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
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
    navigator::entries::CopyServices dienste = navigator::entries::copyServices();
    dienste.copycalculation = [](db::DataSession& session, qint64 quelle, qint64 kopie) {
        c::copycalculation(session, quelle, 0, kopie, 0, true);
        kalkulationSchreiben(session);
    };
    navigator::entries::setCopyServices(std::move(dienste));
    // ... and its positions, each with its own calculation.
    sales::kalkulationKopieren() = positionskalkulationKopieren;
}

}  // namespace mivo::app
