/*
 * Creates or edits the follow-up task of a document slot together with its reminder rows. Two
 * named cursors of the document's session hold the changes: one on the tasks of this document,
 * kind and user, the other on the reminders of the chosen task. The user's answers are collected
 * first, then the cursors are filled, and the task and reminder rows are committed only at the
 * end, inside one transaction. A failed commit leaves as a DbError, not as the return value false.
 */
#include "sales/documents/editor/Abschlagswiedervorlage.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace {
namespace A = mivo::fields::auftrag;
namespace T = mivo::fields::aufgaben;
namespace E = mivo::fields::auferinner;
QString n(const char* name) { return QString::fromLatin1(name); }
const QString kAufgaben = QStringLiteral("wvl_aufgaben");
const QString kErinner = QStringLiteral("wvl_erinner");

// Turns a failed commit result into an exception, so after a failure neither the next commit nor
// tx.commit() is reached.
void pruefen(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error);
}
}  // namespace

bool createwvl(SalesDocument& doc, int art, const QDate& faellig) {
    const auto& dialog = belegformDienste().wiedervorlage;
    if (!dialog) {
        frame::nichtVerfuegbar("wiedervorlage", QStringLiteral("Die Wiedervorlage ist noch nicht verfügbar."), frame::IconExclamation,
                               QStringLiteral("Wiedervorlage"));
        return false;
    }
    db::DataSession& s = doc.session();
    // The task is written at once: a document not stored yet is saved first, so the task never
    // points to a document that a cancel would leave unwritten.
    if (doc.lneuerdatensatz && !doc.stand.lsaved) {
        if (!speichern(s, doc.auftrag(), doc.stand))
            return false;
        // The save may have given the document its id; the lookup key and the task's link below
        // both use doc.aufnid, so it is read again here.
        doc.aufnid = doc.auftrag().value(n(A::auf_nid)).toInt();
    }
    const qint64 user = frame::appContext().user.nuserlogin;
    db::OpenSpec spec;
    // The params follow the order of these key fields: document, kind, user. A task of another
    // user for the same slot is therefore not found and not offered for editing.
    spec.keyFields = {n(T::auf_naufid), n(T::auf_ntyp), n(T::auf_nuser)};
    spec.params = {doc.aufnid, art, user};
    db::Cursor& aufgaben = s.openTable(n(T::kTable), kAufgaben, spec);
    // Closes both cursors on each way out from here on, exceptions included. It is declared before
    // tx and so destroyed after it: the transaction has ended by the time the cursors close.
    struct Schliessen {
        db::DataSession& s;
        ~Schliessen() {
            s.close(kAufgaben);
            s.close(kErinner);
        }
    } schliessen{s};
    bool bearbeiten = false;
    // On No the flag stays false, and a second task is appended beside the existing one.
    if (aufgaben.first())
        bearbeiten = frame::basemsgbox(QStringLiteral("Es ist bereits eine Wiedervorlage vorhanden, möchten Sie diese bearbeiten?"),
                                       frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Wiedervorlage")) == frame::ResultYes;
    Wiedervorlage vorgabe;
    if (bearbeiten) {
        vorgabe.erinnern = aufgaben.value(n(T::auf_lnotify)).toBool();
        vorgabe.zeit = aufgaben.value(n(T::auf_tnotify)).toDateTime();
        vorgabe.betreff = aufgaben.value(n(T::auf_cbetreff)).toString().trimmed();
    } else {
        vorgabe.erinnern = true;
        vorgabe.zeit = QDateTime(faellig, QTime(0, 0));
        vorgabe.betreff = QStringLiteral("Abschlagsrechnung für Auftrag ") +
                          doc.auftrag().value(n(A::auf_cfaufnr)).toString().trimmed();
    }
    const std::optional<Wiedervorlage> w = dialog(doc, vorgabe);
    // Unticked means nothing to do for a new task, but an edit goes on, because its stored
    // reminders must be removed.
    if (!w || (!bearbeiten && !w->erinnern))
        return false;
    if (!bearbeiten) {
        aufgaben.appendWithDefaults(true);
        aufgaben.setValue(n(T::auf_naufid), db::Value(doc.aufnid));
    }
    // Read after the append, so for a new task it is the new row's id; the reminder rows are
    // looked up and linked by it.
    const qint64 aufgabe = aufgaben.value(n(T::auf_nid)).toInt();
    aufgaben.setValue(n(T::auf_ddate), db::Value(faellig));
    aufgaben.setValue(n(T::auf_nprio), db::Value(qint64(2)));
    aufgaben.setValue(n(T::auf_ntyp), db::Value(qint64(art)));
    aufgaben.setValue(n(T::auf_ctime), db::Value(QStringLiteral("07:00")));
    aufgaben.setValue(n(T::auf_cbetreff), db::Value(w->betreff));
    aufgaben.setValue(n(T::auf_mmemo), db::Value::memo(QString()));
    aufgaben.setValue(n(T::auf_manhang), db::Value::memo(QString()));
    aufgaben.setValue(n(T::auf_nuser), db::Value(user));
    aufgaben.setValue(n(T::auf_lnotify), db::Value(w->erinnern));
    aufgaben.setValue(n(T::auf_tnotify), db::Value(w->zeit));
    db::Cursor& erinner = s.openTable(n(E::kTable), kErinner, db::OpenSpec::byKey(n(E::eri_naufid), aufgabe));
    if (w->erinnern) {
        erinner.appendWithDefaults(true);
        erinner.setValue(n(E::eri_nperid), db::Value(user));
        erinner.setValue(n(E::eri_naufid), db::Value(aufgabe));
        erinner.setValue(n(E::eri_tnotify), db::Value(w->zeit));
    } else {
        // Only marks the rows, from the last to the first; the deletion is written by the commit
        // of erinner below.
        for (int r = erinner.rowCount() - 1; r >= 0; --r)
            if (erinner.isVisible(r) && erinner.go(r))
                erinner.markDeleted();
    }
    // The task and its reminders together: a reminder never points to a task that was not written.
    db::Transaction tx(s.database(), db::Database::TxMode::Immediate);
    pruefen(s.commit(aufgaben));
    pruefen(s.commit(erinner));
    tx.commit();
    return true;
}

}  // namespace mivo::sales
