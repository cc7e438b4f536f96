/*
 * Puts one follow-up dialog behind the hooks of the masters, projects, print and sales modules,
 * and registers the task, vehicle, tour and note forms with the navigator. Each hook translates
 * its module's record into a question, shows the dialog and translates the answer back, with an
 * empty result for a cancel. Subsystems read a named argument map and report through the answer
 * map, while entry forms read their arguments by position. The commands and openers find each
 * other by name at run time, so the registration must come before the first use.
 */
#include "app/FollowupForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "masters/AdressWiedervorlage.h"
#include "office/Fahrbericht.h"
#include "office/Fahrzeug.h"
#include "office/WiedervorlageEintrag.h"
#include "office/forms/FahrberichtForm.h"
#include "office/forms/FahrdruckForm.h"
#include "office/forms/FahrzeugForm.h"
#include "office/forms/NotizForm.h"
#include "office/forms/TerminserieForm.h"
#include "office/forms/UwvlForm.h"
#include "office/forms/WiedervorlageForm.h"
#include "office/projects/ProjektKopfbefehle.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "ui/base/Notizen.h"
#include "navigator/EntryCommands.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/services/Hauptliste.h"

#include <QDir>

namespace mivo::app {

namespace {

namespace NO = mivo::fields::notizen;

// The hooks registered below and `wvl` share this way into the dialog, so a change to its set-up
// reaches them together.
office::WiedervorlageAntwort fragen(const office::WiedervorlageFrage& frage) {
    return office::wiedervorlageFragen(listDialogSetup(QStringLiteral("wiedervorlage"), 0), frage);
}

// The masters' and the print's record of a follow-up, through the dialog. A caller's user 0
// counts as none defined: the person row stays hidden and the logged-in user is taken.
std::optional<masters::Wiedervorlage> mastersFragen(int status, bool vorhanden, const masters::Wiedervorlage& w) {
    // The question's `nuserAuf` is left at its default unless the caller names a user above 0.
    office::WiedervorlageFrage f;
    f.nstatus = status;
    f.lvorhanden = vorhanden;
    f.lnotify = w.lnotify;
    f.tnotify = w.tnotify;
    f.cbetreff = w.cbetreff;
    if (w.nuser > 0)
        f.nuserAuf = w.nuser;
    const office::WiedervorlageAntwort a = fragen(f);
    if (a.labort)
        return std::nullopt;
    // The attachment has no place in the question, so it is carried over from the input record;
    // the other values come from the dialog, including the user chosen there.
    return masters::Wiedervorlage{a.lnotify, a.tnotify, a.cbetreff, w.manhang, a.nuserAuf};
}

// A missing name reads as 0. Where absent and 0 must differ, the callers ask contains() first.
qint64 arg(const QVariantMap& args, const char* name) { return args.value(QString::fromLatin1(name)).toLongLong(); }

// `wvl(nid, kind, address, caption[, lcheck, kind2, person, lcheck2, frist])`.
bool wvl(const QVariantMap& args, QVariantMap& answer) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    office::WvlBeleg beleg{arg(args, "id"), int(arg(args, "typ")), arg(args, "adrid"), args.value(QStringLiteral("titel")).toString()};
    const int angemeldet = frame::appContext().user.nuserlogin;
    // Taken once, so that the dialog's presets and the written task rest on the same moment.
    const QDateTime jetzt = QDateTime::currentDateTime();
    db::DataSession session(*db);
    try {
        // The presence of `perid` picks the route, not its value: with the key the task is written
        // directly for that person, without it the user goes through the picker and the dialog.
        if (args.contains(QStringLiteral("perid"))) {
            const qint64 aufgabe = office::wvlAufgabe(session, beleg, int(arg(args, "typ2")), int(arg(args, "perid")),
                                                      args.value(QStringLiteral("frist")).toDate(), jetzt, angemeldet);
            answer.insert(QStringLiteral("naufgab"), aufgabe);
            // A missing `lcheck` reads as false, so the new task is opened for editing unless the
            // caller passes true.
            if (!args.value(QStringLiteral("lcheck")).toBool())
                nav::openEntryForm({QStringLiteral("aufgab"), {aufgabe}});
            return aufgabe > 0;
        }
        const qint64 gewaehlt = office::uwvlWaehlen(listDialogSetup(QStringLiteral("uwvl"), 0), beleg.id,
                                                    office::uwvlListeFuer(beleg.art), office::kArtWiedervorlage, 0);
        // A negative choice ends the routine before anything is written, and the answer map then
        // has no `naufgab`. Zero and positive ids go on to the dialog.
        if (gewaehlt < 0)
            return false;
        const office::WiedervorlageAntwort a = fragen(office::wvlFrage(*db, beleg, gewaehlt, jetzt, angemeldet));
        // The dialog's answer goes in whole, with its cancel flag; a returned id that is not above
        // zero makes the routine report false.
        const qint64 aufgabe = office::wvlSchreiben(session, beleg, gewaehlt, a, jetzt, angemeldet);
        answer.insert(QStringLiteral("naufgab"), aufgabe);
        return aufgabe > 0;
    } catch (const db::DbError& e) {
        // Database errors of both routes end here: the user sees the message and the caller gets
        // false instead of an exception.
        frame::detailmsgbox(QStringLiteral("Die Wiedervorlage wurde nicht gespeichert."), e.message(), frame::IconStop,
                            QStringLiteral("Wiedervorlage"));
        return false;
    }
}

// The registry's node of a type code, for the roots of its folders.
QString registryKey(int typeCode) {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    // The first row with the type code wins; without one the key is empty.
    for (const nav::MenuBaumRow& r : nav::readMenuBaum(datei).rows)
        if (r.nstatus == typeCode)
            return r.key;
    return {};
}

// Finds the newest and oldest date among the visible notes and opens the print form with them as
// its range.
void notesPrint(db::Cursor& notes) {
    QDate neueste, aelteste;
    const int f = notes.fieldIndex(QString::fromUtf8(NO::not_datum));
    for (int r = 0; r < notes.rowCount(); ++r) {
        // Rows hidden by the cursor must not widen the range.
        if (!notes.isVisible(r))
            continue;
        const QDate d = notes.value(r, f).toDate();
        // A year of 1 or less counts as no date; let through, it would become the oldest note.
        if (!d.isValid() || d.year() <= 1)
            continue;
        // The first valid date sets both ends. With 3 May, an empty date and 10 March, the newest
        // stays 3 May and the oldest becomes 10 March. If no note has a date, both ends stay
        // invalid and go to the form like that.
        if (!neueste.isValid() || d > neueste)
            neueste = d;
        if (!aelteste.isValid() || d < aelteste)
            aelteste = d;
    }
    office::NotizDruckForm form(listDialogSetup(QStringLiteral("d_notizen"), 0), notes, neueste, aelteste);
    form.exec();
}

}  // namespace

void registerFollowupForms() {
    masters::setWiedervorlageDialog(mastersFragen);
    // The project header's "Wiedervorlage".
    office::projects::setProjektWiedervorlageDialog(fragen);
    // The print dialog, the dunning run and the supplier reminders: the subject shows.
    sales::print::nachdruckdienste().wiedervorlage = [](const masters::Wiedervorlage& w) { return mastersFragen(1, false, w); };
    // The current services are copied and only this hook is changed, so hooks set by other
    // registrations remain, whichever ran first.
    sales::BelegformDienste beleg = sales::belegformDienste();
    beleg.wiedervorlage = [](sales::SalesDocument&, const sales::Wiedervorlage& v) -> std::optional<sales::Wiedervorlage> {
        // Only reminder, time and subject travel in and out; the document itself is not consulted.
        office::WiedervorlageFrage f;
        f.nstatus = 1;
        f.lnotify = v.erinnern;
        f.tnotify = v.zeit;
        f.cbetreff = v.betreff;
        const office::WiedervorlageAntwort a = fragen(f);
        if (a.labort)
            return std::nullopt;
        return sales::Wiedervorlage{a.lnotify, a.tnotify, a.cbetreff};
    };
    sales::setBelegformDienste(std::move(beleg));

    nav::registerSubsystem(QStringLiteral("uwvl"), [](const QVariantMap& args, QVariantMap& answer) {
        const int typ = args.contains(QStringLiteral("typ")) ? int(arg(args, "typ")) : 0;
        // Without the contains() test a missing `msgtype` would read as 0 instead of the follow-up
        // kind.
        const int art = args.contains(QStringLiteral("msgtype")) ? int(arg(args, "msgtype")) : office::kArtWiedervorlage;
        const qint64 naufgab = office::uwvlWaehlen(listDialogSetup(QStringLiteral("uwvl"), 0), arg(args, "id"), typ, art,
                                                   int(arg(args, "user")));
        // The subsystem returns true even after a cancel, so callers must look at `naufgab` to
        // learn what was chosen.
        answer.insert(QStringLiteral("naufgab"), naufgab);
        return true;
    });
    nav::registerSubsystem(QStringLiteral("wvl"), wvl);
    nav::registerSubsystem(QStringLiteral("fahrbericht_kw"), [](const QVariantMap&, QVariantMap& answer) {
        // The registry key of the tour report type tells the form which root its week folders
        // belong to.
        office::FahrberichtKwForm form(listDialogSetup(QStringLiteral("fahrbericht_kw"), office::kTypFahrbericht),
                                       registryKey(office::kTypFahrbericht));
        // Acceptance or cancel is told only by `result`; the return value is true in both cases.
        answer.insert(QStringLiteral("result"), form.exec() == QDialog::Accepted);
        return true;
    });

    nav::registerEntryForm(QStringLiteral("terminserie"), [](const nav::EntryFormCall& call) {
        office::terminserieBearbeiten(listDialogSetup(QStringLiteral("terminserie"), 0), call.args.value(0).toLongLong());
        return true;
    });
    nav::registerEntryForm(QStringLiteral("fahrzeug"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<office::FahrzeugForm>(entryFormSetup(QStringLiteral("fahrzeug"), office::kTypFahrzeug),
                                                                    call.args.value(0).toLongLong(), call.args.value(1).toLongLong()),
                             call.modal);
    });
    // The shared opener suffices here: the form takes id and folder, and its type code is the
    // class constant `kTyp`.
    registerCatalogueForm<office::FahrberichtStatusForm>(QStringLiteral("ftexte"));
    // fahrbericht(nid, nkat, ddatum, czeit, ntyp, nadrid, naufid, caufnr, cAnschrift, cOrt, cLieferAnschrift)
    nav::registerEntryForm(QStringLiteral("fahrbericht"), [](const nav::EntryFormCall& call) {
        const QVariantList& a = call.args;
        // The indexes follow the argument list above. value() gives 0 or an empty text for what a
        // shorter call leaves out, so a call with just id and folder opens the form without tour
        // presets.
        office::TourVorgabe v{a.value(5).toLongLong(), a.value(6).toLongLong(), a.value(8).toString(), a.value(9).toString(),
                              a.value(10).toString()};
        return showEntryForm(std::make_unique<office::FahrberichtForm>(
                                 entryFormSetup(QStringLiteral("fahrbericht"), office::kTypFahrbericht), a.value(0).toLongLong(),
                                 a.value(1).toLongLong(), v),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("fahrdruck"), [](const nav::EntryFormCall& call) {
        // The main list is fetched when the form opens, not at registration, so the print works on
        // the list of that moment.
        return showEntryForm(std::make_unique<office::FahrdruckForm>(listDialogSetup(QStringLiteral("fahrdruck"), 0),
                                                                     call.args.value(0).toInt(), navigator::hauptliste()),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("notiz"), [](const nav::EntryFormCall& call) {
        // Passes true instead of `call.modal`: a note is edited modally whoever opens it.
        return showEntryForm(std::make_unique<office::NotizForm>(entryFormSetup(QStringLiteral("notiz"), 0),
                                                                 call.args.value(0).toLongLong(), call.args.value(1).toInt()),
                             true);
    });
    ui::Notizen::setReportRunner(notesPrint);
    navigator::addMemberCommands({{QStringLiteral("notiz"), QStringLiteral("Neue Notiz"), {}, {}, false, 0, [](navigator::EntryCommands& c) {
                                 // The right is tested against the current folder's rights key
                                 // before the form opens, so a refused user gets the message and
                                 // no half-filled note.
                                 if (!c.right(c.node().rightsKey, 49)) {
                                     frame::basemsgbox(QStringLiteral("Sie dürfen in diesem Ordner keine Notizen anlegen."),
                                                       frame::IconExclamation, QStringLiteral("Neue Notiz"));
                                     return;
                                 }
                                 // Current id and type code arrive in the opener above as its
                                 // arguments 0 and 1, the `nid` and `nart` of the new note.
                                 nav::openEntryForm({QStringLiteral("notiz"), {c.currentId(), c.node().typeCode}, true});
                             }}});
}

}  // namespace mivo::app
