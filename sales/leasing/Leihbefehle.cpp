/*
 * Runs the worker, time recording, invoice and release commands on an open SalesDocument, with the
 * form's abilities passed in as callbacks. The commands that open the worker editor or time
 * recording save first, then ask blockiert. Editor commands additionally go through editorZugang
 * for the lock. Commands that hand control elsewhere or write rows put the document cursor back on
 * its row by id afterwards, since later code reads the current row.
 */
#include "sales/leasing/Leihbefehle.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/leasing/Werkerliste.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace W = F::auftragdetail2;
namespace Z = F::stundenzuschlaege;
namespace P = F::person;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

const QString kWarnung = QStringLiteral("Warnung");

// A form without a save callback counts as saved; a save that returns false ends the command.
bool gespeichert(const LeihUmgebung& u) { return !u.speichern || u.speichern(); }

// The document's own aufnid wins; the cursor's current row is only the fallback. With aufnid 0 and
// the cursor on id 812 the result is 812.
qint64 belegId(SalesDocument& doc) { return doc.aufnid > 0 ? doc.aufnid : doc.auftrag().id(); }

// The worker editor over the stored document, modal, as the lock allows.
bool editorOeffnen(SalesDocument& doc, const LeihUmgebung& u, const QVariantList& args) {
    bool freigeben = false;
    const EditorZugang zugang = editorZugang(u, freigeben);
    if (zugang == EditorZugang::Keiner)
        return false;
    // The editor is opened by its registered name, and readOnly carries the outcome of the lock
    // into it.
    nav::EntryFormCall call;
    call.form = kWerkerEditor;
    call.args = args;
    call.modal = true;
    call.readOnly = zugang == EditorZugang::Lesend;
    const bool offen = nav::openEntryForm(call);
    // Only a lock claimed by editorZugang for this call is given back; one the form already held
    // stays with the form. This also happens when the editor could not be opened.
    if (freigeben && u.freigeben)
        u.freigeben();
    doc.auftrag().locateById(belegId(doc));
    return offen;
}
}  // namespace

// "Abgeschlossen" is tested before "gesperrt", so a document with both marks shows just the first
// message.
bool blockiert(const db::Cursor& auftrag) {
    if (auftrag.value(n(A::auf_lber)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist bereits abgeschlossen"), frame::IconStop, kWarnung);
        return true;
    }
    if (auftrag.value(n(A::auf_lsperre)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist gesperrt"), frame::IconStop, kWarnung);
        return true;
    }
    return false;
}

// freigeben is reset first and becomes true solely when sperren took a new lock, so the caller
// knows whether it owes a release. Example: open true, locked false, readOnly true gives Lesend
// with freigeben false.
EditorZugang editorZugang(const LeihUmgebung& u, bool& freigeben) {
    freigeben = false;
    if (u.haeltSperre && u.haeltSperre())
        return EditorZugang::Bearbeiten;
    if (!u.sperren)
        return EditorZugang::Bearbeiten;  // nothing is locked where there are no record locks
    const frame::SperrenResult r = u.sperren();
    if (!r.open)
        return EditorZugang::Keiner;
    if (r.locked) {
        freigeben = true;
        return EditorZugang::Bearbeiten;
    }
    return r.readOnly ? EditorZugang::Lesend : EditorZugang::Bearbeiten;
}

// Saving comes first so that the guard and belegId see the stored document. The leading 0 in the
// arguments stands for no existing worker row.
bool neuePosition(SalesDocument& doc, const LeihUmgebung& u) {
    if (!gespeichert(u) || blockiert(doc.auftrag()))
        return false;
    return editorOeffnen(doc, u, {0, belegId(doc)});
}

// The third argument names the row to copy from, while the first stays 0 as for a new position.
// The selection is checked before saving, so a missing one changes nothing.
bool kopieren(SalesDocument& doc, const LeihUmgebung& u, qint64 adtid) {
    if (adtid <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Position zum Kopieren"), frame::IconExclamation,
                          QStringLiteral("Keine Position"));
        return false;
    }
    if (!gespeichert(u) || blockiert(doc.auftrag()))
        return false;
    return editorOeffnen(doc, u, {0, belegId(doc), adtid});
}

// Works on a temporary cursor in which the user ticks rows; nothing is deleted until that list has
// been confirmed. ausgewaehlt only presets its tick, and the user may change it.
int loeschen(SalesDocument& doc, const LeihUmgebung& u, qint64 ausgewaehlt) {
    if (blockiert(doc.auftrag()))
        return 0;
    db::Database& database = doc.database();
    db::DataSession& session = doc.session();
    const qint64 aufid = belegId(doc);
    std::vector<db::FieldMeta> felder(3);
    felder[0].name = QStringLiteral("auswahl");
    felder[0].type = db::FieldType::Logical;
    felder[1].name = QStringLiteral("werker");
    felder[1].type = db::FieldType::Character;
    felder[1].width = 50;
    felder[2].name = n(W::adt_nid);
    felder[2].type = db::FieldType::Integer;
    // The cursor stays open after a run, so one left from an earlier call is closed before its
    // name is used again.
    if (session.isOpen(QStringLiteral("curloeschen")))
        session.close(QStringLiteral("curloeschen"));
    db::Cursor& liste = session.createCursor(QStringLiteral("curloeschen"), felder);
    // The live-row test for the person sits in the join condition, not in WHERE. A worker row
    // whose person is no longer live therefore stays in the list, with an empty name.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT w.{}, p.{} FROM {} w LEFT JOIN {} p ON p.{} = w.{} AND ", W::adt_nid, P::per_cname,
                                            W::kTable, P::kTable, P::per_nid, W::adt_nperid) +
                                    db::liveRows(database, "p") + db::sqlText(u" WHERE w.{} = ? AND ", W::adt_naufid) +
                                    db::liveRows(database, "w") + db::sqlText(u" ORDER BY w.{}", W::adt_nid),
                                {aufid});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        liste.append();
        liste.setValue(QStringLiteral("auswahl"), db::Value(id == ausgewaehlt));
        liste.setValue(QStringLiteral("werker"), db::Value(q.value(1).toString().trimmed()));
        liste.setValue(n(W::adt_nid), db::Value(id));
    }
    liste.first();
    if (!u.liste) {
        frame::nichtVerfuegbar("positionsListe", QStringLiteral("Auswahlliste nicht verfügbar"), frame::IconExclamation,
                               QStringLiteral("Löschen"));
        return 0;
    }
    // The callback answers true for cancelled, the reverse of the other callbacks' success value.
    if (u.liste(session, QStringLiteral("Löschen")))
        return 0;
    std::vector<qint64> ids;
    const int tick = liste.fieldIndex(QStringLiteral("auswahl"));
    const int idFeld = liste.fieldIndex(n(W::adt_nid));
    // Ticks are read back from the cursor, and rows not visible in it are left out even if ticked.
    for (int r = 0; r < liste.rowCount(); ++r)
        if (liste.isVisible(r) && liste.value(r, tick).toBool())
            ids.push_back(liste.value(r, idFeld).toInt());
    werkerEntfernen(session, ids);
    doc.auftrag().locateById(aufid);
    // Counts ticked worker rows, not the surcharge rows removed with them: 2 workers with 3
    // surcharges each give 2.
    return int(ids.size());
}

// Joins a transaction that is already running and otherwise opens its own. In the first case
// commit and rollback remain with whoever began it; the exception is passed on either way.
void werkerEntfernen(db::DataSession& session, const std::vector<qint64>& adtids) {
    if (adtids.empty())
        return;
    db::Database& database = session.database();
    const bool eigene = !database.inTransaction();
    if (eigene)
        database.begin(db::Database::TxMode::Immediate);
    try {
        for (const qint64 id : adtids) {
            // Surcharges refer to the worker row through std_nadtid, so they go first and no step
            // leaves them pointing at a deleted row.
            session.deleteWhere(n(Z::kTable), db::sqlText(u"{} = ?", Z::std_nadtid), {id});
            session.deleteWhere(n(W::kTable), db::sqlText(u"{} = ?", W::adt_nid), {id});
        }
        if (eigene)
            database.commit();
    } catch (...) {
        if (eigene && database.inTransaction())
            database.rollback();
        throw;
    }
}

// Takes no record lock, unlike the editor commands; save and guard are its only conditions.
bool zeiterfassung(SalesDocument& doc, const LeihUmgebung& u) {
    if (!gespeichert(u) || blockiert(doc.auftrag()))
        return false;
    nav::EntryFormCall call;
    call.form = kZeiterfassung;
    call.args = {belegId(doc)};
    call.modal = true;
    const bool offen = nav::openEntryForm(call);
    doc.auftrag().locateById(belegId(doc));
    return offen;
}

// Does not ask blockiert, so a settled or locked document can still reach the invoice subsystem.
bool rechnung(SalesDocument& doc, const LeihUmgebung& u) {
    if (!gespeichert(u))
        return false;
    const qint64 aufid = belegId(doc);
    doc.auftrag().locateById(aufid);
    if (!hatWerker(doc.database(), aufid)) {
        frame::basemsgbox(QStringLiteral("Keine Positionen"));
        return false;
    }
    frame::NavContext& nav = frame::appContext().nav;
    // Remembered because the subsystem may change the navigation key; it is restored below unless
    // an invoice was really opened.
    const QString key = nav.akt_ckey;
    QVariantMap antwort;
    const bool lief = nav::runSubsystem(kRechnung, {{QStringLiteral("id"), aufid}}, antwort);
    // Needs all three: the subsystem ran, it answered an id above 0, and it did not report an
    // abort. An id of 900 with labort true still counts as not opened.
    const bool geoeffnet = lief && antwort.value(QStringLiteral("nauftrag")).toLongLong() > 0 &&
                           !antwort.value(QStringLiteral("labort")).toBool();
    if (!geoeffnet)
        nav.akt_ckey = key;
    doc.auftrag().locateById(aufid);
    return geoeffnet;
}

void freigabeJournal(SalesDocument& doc) {
    JournalEintrag e;
    e.naufid = belegId(doc);
    e.nstatus = 5;
    journal(doc.session(), e);
    // Commits the journal cursor alone, so the entry does not wait for the document's next save.
    if (db::Cursor* j = doc.session().cursor(QStringLiteral("journal")))
        doc.session().commit(*j);
    doc.auftrag().locateById(e.naufid);
}

// Asks for the same kind 5 that freigabeJournal writes, so the two numbers must stay equal.
QString freigabeTooltip(SalesDocument& doc) { return toolshow(doc.session(), belegId(doc), 0, 5); }

}  // namespace mivo::sales::leasing
