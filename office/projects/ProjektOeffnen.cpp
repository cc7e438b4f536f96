/*
 * Opens a project in its session, from the stored row or as a new buffered one, and then the
 * tables around it. The order in projektOeffnen matters: the project row gives the id that the
 * other tables are filtered by, an optional entry is taken over next, and only then is the
 * customer read for the address. Lock flags come last; a locked project becomes read-only, while a
 * locked customer only brings up a message. Small helpers build the window title and the document
 * folder.
 */
#include "office/projects/ProjektOeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektAnschrift.h"
#include "office/projects/ProjektDienste.h"
#include "office/projects/ProjektNummer.h"
#include "office/projects/ProjektUebernahme.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegOrdner.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "schema/Fields.h"

#include <QDir>

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AD = F::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Opens the table under its alias and goes to the first row. Without a match the cursor stands at
// its end, which is why readers test eof before taking a value.
db::Cursor& oeffnen(db::DataSession& s, const char* alias, const char* table, const db::OpenSpec& spec) {
    db::Cursor& c = s.openTable(n(table), n(alias), spec);
    c.first();
    return c;
}

bool vorhandenesLaden(Projekt& p, qint64 nid) {
    db::Cursor& a = p.session().openTable(n(A::kTable), n(Projekt::kAuftrag), db::OpenSpec::byKey(n(A::auf_nid), nid));
    // The id must belong to a record of kind kProjekt. Otherwise the cursor is closed again, so a
    // failed opening leaves no foreign document under the project's alias.
    if (!a.first() || a.eof() || a.value(n(A::auf_nstatus)).toInt() != kProjekt) {
        p.session().close(n(Projekt::kAuftrag));
        frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconStop);
        return false;
    }
    const QString kdnr = kundennummer(p.database(), a.value(n(A::auf_nadrid)).toInt());
    // The test is plain containment: for customer 4711 a number such as "PJ-4711-03" passes
    // without a question, "PJ-4712-03" does not.
    const QString nummer = a.value(n(A::auf_cfaufnr)).toString();
    // An empty customer number counts as not contained, so such a project is asked about again.
    if (maskeMitKunde(p.database()) && (kdnr.isEmpty() || !nummer.contains(kdnr, Qt::CaseInsensitive)) &&
        frame::basemsgbox(QStringLiteral("Die Kunden-Nr. hat sich geändert, möchten Sie eine neue Projekt-Nr. vergeben"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neue Nummer")) == frame::ResultYes) {
        // projektNeuNummerieren relies on this flag, and projektOeffnen sets it only after this
        // function has returned.
        p.unterprojekt = a.value(n(A::auf_nprojekt)).toInt() != 0;
        projektNeuNummerieren(p);
    }
    p.nid = nid;
    return true;
}

bool neuesAnlegen(Projekt& p, qint64 kunde) {
    db::Database& database = p.database();
    // A customer is demanded only when the number mask needs one; otherwise a project may start
    // without. Asking before the cursor is opened means that a cancelled choice leaves no new row
    // behind.
    if (kunde <= 0 && maskeMitKunde(database)) {
        const auto& waehlen = projektDienste().kundeWaehlen;
        if (!waehlen) {
            frame::nichtVerfuegbar("kundeWaehlen", QStringLiteral("Die Adressauswahl ist nicht verfügbar."), frame::IconExclamation,
                                   QStringLiteral("Projekt"));
            return false;
        }
        kunde = waehlen();
        if (kunde <= 0)
            return false;
    }
    db::Cursor& a = p.session().openTable(n(A::kTable), n(Projekt::kAuftrag), db::OpenSpec::none());
    frame::neuer_datensatz(p.session(), n(Projekt::kAuftrag), n(A::auf_nid));
    const QDate heute = database.serverTime().date();
    a.setValue(n(A::auf_nstatus), db::Value(kProjekt));
    // A negative customer id is stored as 0, meaning none.
    a.setValue(n(A::auf_nadrid), db::Value(qint64(qMax<qint64>(kunde, 0))));
    a.setValue(n(A::auf_nbearb), db::Value(qint64(frame::appContext().user.nuserlogin)));
    sales::UstSuche suche;
    suche.heute = heute;
    a.setValue(n(A::auf_nust), db::Value(sales::ustSatzWaehlen(database, suche).ustId));
    // The setting is text: "12.5" becomes 12.50, and a text that is not a number with a decimal
    // point gives 0.
    a.setValue(n(A::auf_nmatauf), db::Value::numeric(frame::getglobsetting(QStringLiteral("MatAufschlag"), QStringLiteral("0")).trimmed().toDouble(), 2));
    // Comes after the new row exists, because the date and the id to leave out of the check are
    // read from it.
    const QString nummer = vorlaeufigeNummer(database, {a.value(n(A::auf_deing)).toDate(), kundennummer(database, kunde)}, a.id());
    a.setValue(n(A::auf_cfaufnr), nummer);
    p.nummerVorlaeufig = true;
    anschrift(p);
    // The key of the navigator node decides on two flags: one beginning with "PJE" sets
    // `auf_lelektro`, one with "PJF" sets `auf_lersatz`, in upper or lower case. Other keys leave
    // both as they are.
    const QString ordnerKey = frame::appContext().nav.akt_ckey;
    if (ordnerKey.startsWith(QStringLiteral("PJE"), Qt::CaseInsensitive))
        a.setValue(n(A::auf_lelektro), db::Value(true));
    if (ordnerKey.startsWith(QStringLiteral("PJF"), Qt::CaseInsensitive))
        a.setValue(n(A::auf_lersatz), db::Value(true));
    // The folder is created on disk already now, under the provisional number and before the
    // project is saved. An existing folder is no problem for mkpath.
    const QString ordner = projektOrdner(nummer);
    if (!ordner.isEmpty())
        QDir().mkpath(ordner);
    // Zero marks a project not yet stored; its row id is kept apart in `aufnid`.
    p.nid = 0;
    return true;
}

// Needs `p.aufnid` to be set, since the positions are filtered by it and not by `id`. Messages and
// the second order cursor are opened without rows.
void tabellenOeffnen(Projekt& p, qint64 id, qint64 kunde) {
    namespace N = F::notizen;
    namespace K = F::katzuordnung;
    namespace T = F::aufgaben;
    namespace P = F::person;
    db::DataSession& s = p.session();
    positionenOeffnen(p);
    oeffnen(s, Projekt::kAdresse, AD::kTable, db::OpenSpec::byKey(n(AD::adr_nid), kunde));
    oeffnen(s, Projekt::kNotizen, N::kTable, db::OpenSpec::byKey(n(N::not_naufid), id));
    // Assignments are matched by record id and kind together; the parameters must stand in the
    // order of the key fields.
    db::OpenSpec ordner;
    ordner.keyFields = {n(K::akt_nzuord), n(K::akt_nstatus)};
    ordner.params = {id, kProjekt};
    oeffnen(s, Projekt::kKatzuordnung, K::kTable, ordner);
    oeffnen(s, Projekt::kAufgaben, T::kTable, db::OpenSpec::byKey(n(T::auf_naufid), id));
    oeffnen(s, Projekt::kMessages, F::messages::kTable, db::OpenSpec::none());
    const db::Cursor& a = p.auftrag();
    oeffnen(s, Projekt::kLetztuser, P::kTable, db::OpenSpec::byKey(n(P::per_nid), a.value(n(A::auf_nuser)).toInt()));
    oeffnen(s, Projekt::kErstuser, P::kTable, db::OpenSpec::byKey(n(P::per_nid), a.value(n(A::auf_nerstuser)).toInt()));
    oeffnen(s, Projekt::kAuftrag1, A::kTable, db::OpenSpec::none());
}

void sperreMelden(Projekt& p) {
    // Only tells the user; the project stays open and editable. A project without a customer has
    // no address row and passes silently.
    db::Cursor* adresse = p.findCursor(Projekt::kAdresse);
    if (adresse && !adresse->eof() && adresse->value(n(AD::adr_lsperre)).toBool())
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + adresse->value(n(AD::adr_msperre)).toString().trimmed(),
                          frame::IconExclamation, QStringLiteral("Sperre"));
}

}  // namespace

db::Cursor& positionenOeffnen(Projekt& p) {
    namespace D = F::auftragdetail;
    // Sorted by position number, so the rows come in the order of the calculation and not in that
    // of their creation.
    db::OpenSpec positionen = db::OpenSpec::byKey(n(D::adt_naufid), p.aufnid);
    positionen.order = n(D::adt_npos);
    return oeffnen(p.session(), Projekt::kPositionen, D::kTable, positionen);
}

bool projektOeffnen(Projekt& p, const ProjektAufruf& aufruf) {
    p.akt_ckey = nummernSchluessel(p.database());
    p.nkat = aufruf.nkat;
    p.entryId = aufruf.entryId;
    // An id above 0 loads the stored project; anything else starts a new one for the given
    // customer, if there is one.
    const bool geladen = aufruf.nid > 0 ? vorhandenesLaden(p, aufruf.nid) : neuesAnlegen(p, aufruf.nadrid);
    if (!geladen)
        return false;
    db::Cursor& a = p.auftrag();
    const qint64 id = a.id();
    p.aufnid = id;
    // Set before the take-over of an entry and read again further down, so that a main project
    // assigned in between is noticed.
    p.unterprojekt = a.value(n(A::auf_nprojekt)).toInt() != 0;
    if (!aufruf.entryId.trimmed().isEmpty() && !eintragUebernehmen(p, aufruf.entryId)) {
        // A failed take-over discards all buffered changes of the session, among them the row of a
        // new project.
        p.session().revertAll();
        return false;
    }
    // The customer is read from the current row next, so the cursor must be back on the project
    // after the take-over.
    a.locateById(id);
    tabellenOeffnen(p, id, a.value(n(A::auf_nadrid)).toInt());
    p.nstatus = kProjekt;
    p.unterprojekt = a.value(n(A::auf_nprojekt)).toInt() != 0;
    // A main project carries its own number into the documents made from it; a sub-project
    // keeps its main project's.
    if (!p.unterprojekt && a.value(n(A::auf_cprojnr)).toString() != a.value(n(A::auf_cfaufnr)).toString())
        a.setValue(n(A::auf_cprojnr), a.value(n(A::auf_cfaufnr)));
    // The flag is only ever raised here; a read-only state set earlier by the caller stays.
    if (a.value(n(A::auf_lsperre)).toBool())
        p.lreadonly = true;
    sperreMelden(p);
    return true;
}

// Five spaces separate the parts, as in "Nord     PJ-5     Umbau". An empty part keeps its gap, so
// a project without a customer starts with five spaces.
QString projektTitel(Projekt& p) {
    db::Cursor* adresse = p.findCursor(Projekt::kAdresse);
    const QString kurz = adresse && !adresse->eof() ? adresse->value(n(AD::adr_cmatch)).toString().trimmed() : QString();
    const db::Cursor& a = p.auftrag();
    const QString luecke(5, QLatin1Char(' '));
    return kurz + luecke + a.value(n(A::auf_cfaufnr)).toString().trimmed() + luecke + a.value(n(A::auf_cbetreff)).toString().trimmed();
}

QString projektOrdner(const QString& nummer, const QString& vorgabe) {
    // Without a number or a base path the result is empty, which neuesAnlegen takes as a sign to
    // create no folder.
    if (nummer.trimmed().isEmpty())
        return {};
    // `vorgabe` is handed over as the default for the setting, so it serves as base path when none
    // is configured.
    const QString basis = frame::getglobsetting(QStringLiteral("documentpath"), vorgabe);
    if (basis.trimmed().isEmpty())
        return {};
    return sales::belegOrdner({}, nummer, {}, basis);
}

}  // namespace mivo::office::projects
