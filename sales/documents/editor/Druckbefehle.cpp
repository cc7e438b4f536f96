/*
 * Decides how the print and follow-up buttons of a sales document appear and runs their commands.
 * Printing and the stock log save the document first, put their data into a named cursor of its
 * session and hand that session to a registered print service; if the service is missing, this is
 * reported and the command still runs to its end. The task and follow-up commands lift the global
 * read-only flag while they run.
 */
#include "sales/documents/editor/Druckbefehle.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QDate>
#include <QTime>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace T = mivo::fields::aufgaben;
namespace L = mivo::fields::lagerbewegungen;
namespace Ar = mivo::fields::artikel;
namespace P = mivo::fields::lagerplatz;
namespace Ad = mivo::fields::adresse;
using namespace belegart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// One set for the whole program, built on first use and replaced as a whole by setDruckdienste.
Druckdienste& gesetzt() {
    static Druckdienste d;
    return d;
}

void fehlt(const QString& name) { frame::basemsgbox(articles::nichtVerfuegbar(name), frame::IconExclamation); }

// Only live tasks of type 0 or 1 count. A task created by aufgabe has type 0, so it is found here
// the next time as long as its type stays within these two.
bool hatAufgaben(db::Database& database, qint64 id) {
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} IN (0, 1) AND ", T::kTable, T::auf_naufid, T::auf_ntyp) +
                           db::liveRows(database),
                       {id})
               .toLongLong() > 0;
}

}  // namespace

void setDruckdienste(Druckdienste dienste) { gesetzt() = std::move(dienste); }
const Druckdienste& druckdienste() { return gesetzt(); }

namespace {
const hooks::Declaration kHooks("sales::druckdienste", {MIVO_HOOK(druckdienste(), ausdruck), MIVO_HOOK(druckdienste(), protokoll)});
}  // namespace

// The switch has no default, which lets the compiler warn about an enumerator without a case; the
// empty text after it covers any value not listed.
QString knopfObjekt(Druckknopf knopf) {
    switch (knopf) {
    case Druckknopf::Drucken: return QStringLiteral("cmdDrucken");
    case Druckknopf::Aufgabe: return QStringLiteral("Basebutton10");
    case Druckknopf::Wiedervorlage: return QStringLiteral("Basebutton3");
    case Druckknopf::Protokoll: return QStringLiteral("Basebutton9");
    case Druckknopf::Fahrdienst: return QStringLiteral("btn_fahrdienst");
    case Druckknopf::Speichern: return QStringLiteral("Basebutton15");
    case Druckknopf::Zusatzfelder: return QStringLiteral("Basebutton18");
    }
    return {};
}

QString knopfText(Druckknopf knopf) {
    switch (knopf) {
    case Druckknopf::Drucken: return QStringLiteral("Drucken");
    case Druckknopf::Aufgabe: return QStringLiteral("Aufgabe");
    case Druckknopf::Wiedervorlage: return QStringLiteral("Wiedervorlage");
    case Druckknopf::Protokoll: return QStringLiteral("Protokoll");
    case Druckknopf::Fahrdienst: return QStringLiteral("Fahrdienst");
    case Druckknopf::Speichern: return QStringLiteral("Speichern");
    case Druckknopf::Zusatzfelder: return QStringLiteral("Zus.Felder");
    }
    return {};
}

// Starts from visible and enabled, and each case then sets just one of the two. Buttons without a
// case, such as Aufgabe, keep both.
Knopfzustand druckKnopf(Druckknopf knopf, const Knopflage& l) {
    Knopfzustand z;
    z.sichtbar = true;
    z.aktiv = true;
    switch (knopf) {
    case Druckknopf::Drucken: z.sichtbar = l.nstatus != kAnfrage; break;
    case Druckknopf::Fahrdienst: z.sichtbar = l.nstatus == kAuftrag; break;
    // With llockfuncpos false the button stays enabled even on a read-only form.
    case Druckknopf::Speichern: z.aktiv = !l.lesend || !l.llockfuncpos; break;
    case Druckknopf::Protokoll:
        // The log belongs to the kind of document that posts stock. With only lagerMitAuftrag set
        // that is the order, with only lagerMitRechnung the invoice, with neither the delivery
        // note. With both set, orders and invoices show it.
        z.sichtbar = (l.nstatus == kAuftrag && l.lagerMitAuftrag) ||
                     (l.nstatus == kLieferschein && !l.lagerMitAuftrag && !l.lagerMitRechnung) ||
                     (l.nstatus == kRechnung && l.lagerMitRechnung);
        break;
    default: break;
    }
    return z;
}

// The tests are ranked: a document with both auf_lprod and auf_lauel set gives kTypProduktion.
// Only a document with neither mark is printed under its own kind, which comes from the row when
// the document object holds 0.
int drucktyp(SalesDocument& doc) {
    db::Cursor& c = doc.auftrag();
    if (doc.lprod || c.value(n(A::auf_lprod)).toBool())
        return kTypProduktion;
    if (c.value(n(A::auf_lauel)).toBool())
        return kTypLeiharbeit;
    return doc.nstatus ? doc.nstatus : int(c.value(n(A::auf_nstatus)).toInt());
}

bool befehlSpeichern(SalesDocument& doc, const Befehlsumgebung& u) {
    // A save supplied by the form takes the place of the plain document save.
    const bool ok = u.speichern ? u.speichern(doc) : speichern(doc.session(), doc.auftrag(), doc.stand);
    // Puts the cursor back on this document after either kind of save, successful or not, because
    // the commands go on to read fields from the current row.
    doc.auftrag().locateById(doc.aufnid);
    return ok;
}

void drucken(SalesDocument& doc, const Befehlsumgebung& u) {
    frame::NavContext& nav = frame::appContext().nav;
    nav.akt_ckey = doc.akt_ckey;
    const int typ = drucktyp(doc);
    // The print type is placed in the global context only for the length of this command, and the
    // last step puts the former one back. The folder key set above is not put back.
    const int typVorher = nav.akt_ntyp;
    nav.akt_ntyp = typ;
    db::Cursor& c = doc.auftrag();
    const qint64 id = doc.aufnid;
    // The positions are checked only while the document is marked as changed. The status passed on
    // is the row's own and not typ, which may be kTypProduktion or kTypLeiharbeit instead of a
    // document kind.
    if (doc.changed) {
        if (const auto& pruefen = positionDienste().posPruefen)
            pruefen(doc.session(), id, 0, int(c.value(n(A::auf_nstatus)).toInt()), true);
        else
            fehlt(QStringLiteral("pos_pruefen"));
        doc.changed = false;
    }
    befehlSpeichern(doc, u);  // a failed save was told; the print shows the stored state
    // Builds a selection of exactly one ticked row for the print service. The document's id goes
    // into both interne_id and interne_aufid, and the two address columns are filled from
    // auf_nadrid and auf_nadrid3.
    db::Cursor& erg = doc.session().createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                           {QStringLiteral("interne_id"), db::FieldType::Integer},
                                                                           {QStringLiteral("interne_adrid"), db::FieldType::Integer},
                                                                           {QStringLiteral("interne_adrid2"), db::FieldType::Integer},
                                                                           {QStringLiteral("interne_aufid"), db::FieldType::Integer}});
    erg.append();
    erg.setValue(QStringLiteral("auswahl"), db::Value(true));
    erg.setValue(QStringLiteral("interne_id"), db::Value(id));
    erg.setValue(QStringLiteral("interne_adrid"), c.value(n(A::auf_nadrid)));
    erg.setValue(QStringLiteral("interne_adrid2"), c.value(n(A::auf_nadrid3)));
    erg.setValue(QStringLiteral("interne_aufid"), db::Value(id));
    erg.first();
    if (const auto& ausdruck = druckdienste().ausdruck)
        ausdruck(doc.session(), typ, QString(), id);
    else
        fehlt(QStringLiteral("Druckauswahl"));
    // The service was given the whole session, so the document row is sought again before the form
    // goes on with it.
    c.locateById(id);
    // Set even without an edit, so unless something clears it first, the next print checks the
    // positions again.
    doc.changed = true;
    nav.akt_ntyp = typVorher;
}

// Gives the id of the task handed to the editor, or 0 when none was chosen or created. A document
// that already has tasks gets the selection list first; without tasks a new one is created
// straight away.
qint64 aufgabe(SalesDocument& doc) {
    // Without the task editor nothing is written: a task row only the editor could fill would
    // stay behind empty.
    if (!nav::entryFormRegistered(QStringLiteral("aufgab"))) {
        frame::nichtVerfuegbar("aufgab", QStringLiteral("Die Aufgabenverwaltung ist noch nicht verfügbar."), frame::IconExclamation,
                               QStringLiteral("Aufgabe"));
        return 0;
    }
    // Stands before the list and the editor so that it covers both, and its destructor restores
    // the flag on every return path below.
    Beschreibbar beschreibbar;
    const qint64 id = doc.aufnid;
    qint64 naufgab = 0;
    if (hatAufgaben(doc.database(), id)) {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("uwvl"), {{QStringLiteral("id"), id}, {QStringLiteral("typ"), 1}}, antwort))
            return 0;
        // The default of -1 makes an answer without naufgab count as nothing chosen; a default of
        // 0 would create a new task instead.
        naufgab = antwort.value(QStringLiteral("naufgab"), -1).toLongLong();
    }
    if (naufgab < 0)
        return 0;
    // Reached with 0 when the document has no task yet or when the list answered 0. The row is
    // inserted before the editor opens because the editor is given only an id. auf_naufid ties the
    // task to the document and is the column hatAufgaben searches by.
    if (naufgab == 0) {
        const int user = frame::appContext().user.nuserlogin;
        naufgab = doc.session().insertRow(
            n(T::kTable), {{n(T::auf_naufid), id},
                           {n(T::auf_nadrid), doc.auftrag().value(n(A::auf_nadrid)).toVariant()},
                           {n(T::auf_ddate), QDate::currentDate()},
                           {n(T::auf_nprio), 2},
                           {n(T::auf_ntyp), 0},
                           {n(T::auf_ctime), QTime::currentTime().toString(QStringLiteral("HH:mm"))},
                           {n(T::auf_cbetreff), QString()},
                           {n(T::auf_mmemo), QString()},
                           {n(T::auf_manhang), QString()},
                           {n(T::auf_nuser), user},
                           {n(T::auf_nuser2), user}});
    }
    nav::openEntryForm({QStringLiteral("aufgab"), {naufgab}});
    return naufgab;
}

void wiedervorlage(SalesDocument& doc, const Befehlsumgebung& u) {
    Beschreibbar beschreibbar;
    // Only there to receive the answer; nothing is read from it.
    QVariantMap antwort;
    nav::runSubsystem(QStringLiteral("wvl"), {{QStringLiteral("id"), doc.aufnid},
                                              {QStringLiteral("typ"), 0},
                                              {QStringLiteral("adrid"), doc.auftrag().value(n(A::auf_nadrid)).toVariant()},
                                              {QStringLiteral("titel"), u.fenstertitel}},
                      antwort);
}

// Returns the number of movements found, also when no print service is registered. The result of
// the save is not looked at, so the report is made after a failed save too.
int protokoll(SalesDocument& doc, const Befehlsumgebung& u) {
    befehlSpeichern(doc, u);
    db::DataSession& s = doc.session();
    db::Database& database = s.database();
    // Read after the save, so the search uses the number the row holds by then. It is trimmed here
    // and the column is right-trimmed in the statement, so padded numbers match.
    const QString nummer = doc.auftrag().value(n(A::auf_cfaufnr)).toString().trimmed();
    // Movements stay listed, with empty names, when their article or place is gone.
    const QString sql =
        db::sqlText(u"SELECT l.*, COALESCE(a.{}, '') AS {}, COALESCE(p.{}, '') AS {} FROM {} l LEFT JOIN {} a ON a.{} = l.{} AND "
                    u"a.\"row_deleted\" = %1 LEFT JOIN {} p ON p.{} = l.{} AND p.\"row_deleted\" = %1 WHERE RTRIM(l.{}) = ? AND "
                    u"l.\"row_deleted\" = %1 ORDER BY l.{}",
                    Ar::art_ckbez, Ar::art_ckbez, P::lpl_cbez, P::lpl_cbez, L::kTable, Ar::kTable, Ar::art_nid, L::lag_nartid, P::kTable, P::lpl_nid,
                    L::lag_nplatz, L::lag_nlnr, L::lag_nid)
            .arg(database.falseLiteral());
    // The movements are linked by document number, not by id. The number is the one bound value,
    // while the single arg call fills every %1 with the database's literal for false.
    const db::Cursor& bericht = s.select(QStringLiteral("curbericht"), sql, {nummer});
    const int zeilen = bericht.rowCount();
    // The service receives the session alone, so it has to find the rows under the cursor name
    // curbericht. Renaming that cursor here would cut the connection.
    if (const auto& drucken = druckdienste().protokoll)
        drucken(s);
    else
        fehlt(QStringLiteral("Protokoll"));
    return zeilen;
}

void fahrdienst(SalesDocument& doc) {
    db::Cursor& c = doc.auftrag();
    const qint64 kunde = c.value(n(A::auf_nadrid)).toInt();
    db::Database& database = doc.database();
    const QVariant ort = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Ad::adr_cort, Ad::kTable, Ad::adr_nid) + db::liveRows(database), {kunde});
    // The notice does not stop the command: the form below still opens, with an empty place.
    if (!ort.isValid())
        frame::basemsgbox(QStringLiteral("Kein Ort in der Adresse hinterlegt"), frame::IconInformation);
    // The arguments go by position, so their order and number have to match what the fahrbericht
    // form reads.
    nav::openEntryForm({QStringLiteral("fahrbericht"),
                        {0, 0, QDate::currentDate(), QString(), 0, kunde, doc.aufnid, c.value(n(A::auf_cfaufnr)).toString().trimmed(),
                         c.value(n(A::auf_mrans)).toString().trimmed(), ort.toString().trimmed(),
                         c.value(n(A::auf_mans)).toString().trimmed()}});
}

bool speichernKnopf(SalesDocument& doc, const Befehlsumgebung& u) {
    // Has to be cleared before the save, because the plain save is given doc.stand.
    doc.stand.lfirstlimit = false;
    const bool ok = befehlSpeichern(doc, u);
    // A failed save was told by the save itself; a good one is confirmed where it does not stop the work.
    if (ok) {
        // Read after the save, once the cursor is back on the document; a blank number selects the
        // wording without one.
        const QString nummer = doc.auftrag().value(n(A::auf_cfaufnr)).toString().trimmed();
        frame::setStatusText(nummer.isEmpty() ? QStringLiteral("Der Beleg wurde gespeichert.")
                                              : QStringLiteral("Der Beleg %1 wurde gespeichert.").arg(nummer));
    }
    return ok;
}

bool zusatzfelder(SalesDocument& doc, const Befehlsumgebung& u) {
    // Without a save supplied by the form, the whole session is committed and not just the
    // document row. The form for the extra fields opens only after success, since it is given
    // nothing but the document's id.
    const bool ok = u.saveall ? u.saveall(doc) : bool(doc.session().commitAll());
    if (!ok)
        return false;
    return nav::openEntryForm({QStringLiteral("aufzusatz"), {doc.aufnid}});
}

}  // namespace mivo::sales
