/*
 * Saves the open project and then hands its record id to the print dialog, the purchase form or
 * the material form. The follow-up command goes its own way: it does not save the project, reads
 * the customer and number from the buffered project row and edits a task row in a session of its
 * own. That keeps its commit apart from whatever is still buffered in the project's session. The
 * follow-up dialog itself comes in from outside through a registered function.
 */
#include "office/projects/ProjektKopfbefehle.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "office/Erinnerungen.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/editor/Druckbefehle.h"
#include "schema/Fields.h"

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace T = F::aufgaben;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Both the search for an existing follow-up and the new task use this kind, so the two must stay
// equal or a stored task would not be found again.
constexpr int kWiedervorlage = 101;

// The function object lives inside the accessor, so it is constructed on first use, whichever
// static initialiser or registration comes first.
WiedervorlageDialog& dialog() {
    static WiedervorlageDialog d;
    return d;
}

// Every header button acts on the saved project; nothing goes on after a failed save (the
// save told the user why).
bool gespeichert(Projekt& p) {
    if (!projektSpeichern(p))
        return false;
    // The callers read fields of the current row straight afterwards, as projektDrucken does with
    // the two addresses, so the cursor must stand on the project.
    p.auftrag().locateById(p.aufnid);
    return true;
}

// The lambda is evaluated when the catalogue asks, so it tells whether a dialog is registered at
// that moment.
const hooks::Declaration kHooks("office::projects::Kopfbefehle", {{"wiedervorlageDialog", [] { return static_cast<bool>(dialog()); }}});

}  // namespace

void setProjektWiedervorlageDialog(WiedervorlageDialog d) { dialog() = std::move(d); }

bool projektDrucken(Projekt& p) {
    if (!gespeichert(p))
        return false;
    db::Cursor& a = p.auftrag();
    const qint64 id = p.aufnid;
    db::Cursor& erg = p.session().createCursor(n(Projekt::kCurErg), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                      {QStringLiteral("interne_id"), db::FieldType::Integer},
                                                                      {QStringLiteral("interne_aufid"), db::FieldType::Integer},
                                                                      {QStringLiteral("interne_adrid"), db::FieldType::Integer},
                                                                      {QStringLiteral("interne_adrid2"), db::FieldType::Integer}});
    // The values follow the column order above: ticked, the project id twice, then the two address
    // ids of the project row.
    erg.appendAsRead({db::Value(true), db::Value(id), db::Value(id), db::Value(a.value(n(A::auf_nadrid)).toInt()),
                      db::Value(a.value(n(A::auf_nadrid3)).toInt())});
    frame::appContext().nav.akt_ntyp = kProjekt;
    const auto& ausdruck = sales::druckdienste().ausdruck;
    if (!ausdruck) {
        frame::nichtVerfuegbar("ausdruck", QStringLiteral("Der Druckdialog ist nicht verfügbar."), frame::IconExclamation);
        return false;
    }
    ausdruck(p.session(), kProjekt, QString(), id);
    a.locateById(id);
    return true;
}

// `art` is passed on unchanged as the second form argument; the result is that of opening the
// form.
bool projektEinkauf(Projekt& p, int art) {
    if (!gespeichert(p))
        return false;
    return nav::openEntryForm({QStringLiteral("bestell3"), {p.aufnid, art, 0}});
}

bool projektMaterial(Projekt& p) {
    if (!gespeichert(p))
        return false;
    return nav::openEntryForm({QStringLiteral("materf"), {p.aufnid}});
}

// `jetzt` comes from the caller, so the task's date, its time and the suggested reminder time all
// stem from one instant.
qint64 projektWiedervorlage(Projekt& p, const QDateTime& jetzt) {
    if (!dialog()) {
        frame::nichtVerfuegbar("wiedervorlageDialog", QStringLiteral("Die Wiedervorlage ist nicht verfügbar."), frame::IconExclamation);
        return 0;
    }
    db::Database& database = p.database();
    const int user = frame::appContext().user.nuserlogin;
    // Only live tasks count. With several for the same user and project the lowest id is taken: of
    // 40 and 57 the dialog edits 40. No row gives 0 and leads to a new task.
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND ", T::auf_nid, T::kTable, T::auf_ntyp,
                                    T::auf_naufid, T::auf_nuser) +
                        db::liveRows(database) + db::sqlText(u" ORDER BY {}", T::auf_nid);
    const qint64 vorhanden = database.scalar(sql, {kWiedervorlage, p.aufnid, user}).toLongLong();
    db::DataSession session(database);
    session.setUserId(user);
    WiedervorlageFrage frage;
    frage.nstatus = 1;
    db::Cursor* aufgabe = nullptr;
    if (vorhanden > 0) {
        aufgabe = &session.openTable(n(T::kTable), {}, db::OpenSpec::byKey(n(T::auf_nid), vorhanden));
        frage.lvorhanden = true;
        frage.lnotify = aufgabe->value(n(T::auf_lnotify)).toBool();
        frage.tnotify = aufgabe->value(n(T::auf_tnotify)).toDateTime();
        frage.cbetreff = aufgabe->value(n(T::auf_cbetreff)).toString().trimmed();
    } else {
        frage.lnotify = true;
        frage.tnotify = jetzt;
        frage.cbetreff = QStringLiteral("Auftrag ") + p.auftrag().value(n(A::auf_cfaufnr)).toString().trimmed();
    }
    const WiedervorlageAntwort antwort = dialog()(frage);
    // A new task without the remind flag is not worth a row. An existing one goes on even with the
    // flag cleared, because its reminders must then be removed.
    if (antwort.labort || (!aufgabe && !antwort.lnotify))
        return 0;
    if (!aufgabe) {
        // The row is appended only after the dialog was confirmed. Project, priority, kind, user
        // and memo are set here once; the fields below are written on each confirmation.
        aufgabe = &session.openTable(n(T::kTable), {}, db::OpenSpec::none());
        aufgabe->appendWithDefaults();
        aufgabe->setValue(n(T::auf_naufid), p.aufnid);
        aufgabe->setValue(n(T::auf_nprio), 2);
        aufgabe->setValue(n(T::auf_ntyp), kWiedervorlage);
        aufgabe->setValue(n(T::auf_nuser), user);
        aufgabe->setValue(n(T::auf_mmemo), db::Value::memo(QString()));
    }
    aufgabe->setValue(n(T::auf_nadrid), p.auftrag().value(n(A::auf_nadrid)).toInt());
    aufgabe->setValue(n(T::auf_ddate), jetzt.date());
    aufgabe->setValue(n(T::auf_ctime), jetzt.time().toString(QStringLiteral("HH:mm")));
    aufgabe->setValue(n(T::auf_cbetreff), antwort.cbetreff);
    aufgabe->setValue(n(T::auf_lnotify), antwort.lnotify);
    aufgabe->setValue(n(T::auf_tnotify), antwort.tnotify);
    const qint64 id = aufgabe->id();
    // The task and its reminder rows share one transaction, so neither is stored without the
    // other.
    database.begin(db::Database::TxMode::Immediate);
    try {
        db::CommitOptions optionen;
        optionen.userId = user;
        const db::CommitResult r = session.commit(*aufgabe, db::CommitScope::AllRows, optionen);
        if (!r.ok) {
            database.rollback();
            frame::detailmsgbox(QStringLiteral("Die Wiedervorlage konnte nicht gespeichert werden."),
                                r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop);
            return 0;
        }
        // The old reminders go first in either case, so confirming twice does not pile them up and
        // clearing the flag leaves none.
        erinnerungenLoeschen(session, id);
        if (antwort.lnotify)
            erinnerungenSchreiben(session, id, antwort.tnotify, {user});
        database.commit();
    } catch (const std::exception& e) {
        // A failure while writing the reminders also takes back the task committed to the
        // transaction above.
        database.rollback();
        frame::detailmsgbox(QStringLiteral("Die Wiedervorlage konnte nicht gespeichert werden."), QString::fromUtf8(e.what()), frame::IconStop);
        return 0;
    }
    return id;
}

}  // namespace mivo::office::projects
