/*
 * Registers the vacation and overtime entry forms, most of which work on the navigator's main
 * list. Helpers check that this list shows persons, collect its marked or visible rows and find
 * the month on display. The handlers for the lists take what they need from the selection before
 * they reset it. `urlaub` is the exception, as it works from its call arguments alone.
 */
#include "app/VacationForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "time/forms/UeberstundenlisteForm.h"
#include "time/forms/UrlaubForm.h"
#include "time/forms/UrlaubsanspruchForm.h"
#include "time/lists/Urlaubsliste.h"
#include "navigator/services/Hauptliste.h"

#include <QTime>

namespace mivo::app {

namespace {

constexpr int kPersonen = 8;

// The lists read persons from the navigator's list: any other list's ids are no persons.
bool personenliste() { return frame::appContext().nav.akt_ntyp == kPersonen && navigator::hauptliste(); }

// Empty both when nothing is marked and when the current list is not the person list.
QList<qint64> markiert() {
    QList<qint64> ids;
    if (!personenliste())
        return ids;
    for (qint64 id : navigator::hauptlisteMarkiert())
        ids << id;
    return ids;
}

// Every row of the person list in its order, with its tick.
std::vector<time::lists::Listenperson> listenpersonen() {
    std::vector<time::lists::Listenperson> out;
    db::Cursor* c = personenliste() ? navigator::hauptliste() : nullptr;
    // Without the id column no row can be tied to a person, so the result stays empty. A missing
    // `auswahl` column is tolerated: every person is then listed as not ticked.
    if (!c || !c->hasField(QStringLiteral("interne_id")))
        return out;
    const int id = c->fieldIndex(QStringLiteral("interne_id")), tick = c->fieldIndex(QStringLiteral("auswahl"));
    // Hidden rows are skipped, so of three rows with the second filtered out, the first and third
    // are returned in that order.
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->isVisible(r))
            out.push_back({c->value(r, id).toInt(), tick >= 0 && c->value(r, tick).toBool()});
    return out;
}

// The month the person list's month view shows (`curadt`, else the list's own columns).
QDate monatsansicht() {
    db::Cursor* c = navigator::hauptliste();
    // Tries `curadt` first, then the main list. A source that is null, empty or lacks either
    // column is passed over.
    for (db::Cursor* quelle : {c ? c->session().cursor(QStringLiteral("curadt")) : nullptr, c}) {
        if (!quelle || quelle->rowCount() == 0 || !quelle->hasField(QStringLiteral("njahr")) || !quelle->hasField(QStringLiteral("nmonat")))
            continue;
        const int jahr = int(quelle->value(0, quelle->fieldIndex(QStringLiteral("njahr"))).toInt());
        const int monat = int(quelle->value(0, quelle->fieldIndex(QStringLiteral("nmonat"))).toInt());
        // A source with an impossible month is passed over as well: year 2024 with month 13 or 0
        // moves on to the next source. If none fits, the first day of the current month is used.
        if (QDate::isValid(jahr, monat, 1))
            return QDate(jahr, monat, 1);
    }
    const QDate heute = QDate::currentDate();
    return QDate(heute.year(), heute.month(), 1);
}

// Replaces the navigator's selection with the single id 0, so it must run after the marked rows
// have been read.
void auswahlZuruecksetzen() { frame::appContext().nav.aid = {0}; }

}  // namespace

void registerVacationForms() {
    // urlaub(task id, date, time, person): 0 plans a new vacation of the date and person.
    nav::registerEntryForm(QStringLiteral("urlaub"), [](const nav::EntryFormCall& call) {
        time::lists::Urlaubsaufruf a;
        a.aufgabe = call.args.value(0).toLongLong();
        a.datum = call.args.value(1).toDate();
        const QVariant zeit = call.args.value(2);
        // Brings the time to text: a QTime of half past eight becomes "08:30", a string is taken
        // unchanged and a value of another type, or a missing one, becomes empty.
        a.zeit = zeit.typeId() == QMetaType::QTime ? zeit.toTime().toString(QStringLiteral("hh:mm"))
                 : zeit.typeId() == QMetaType::QString ? zeit.toString()
                                                       : QString();
        a.person = call.args.value(3).toLongLong();
        return showEntryForm(std::make_unique<time::forms::UrlaubForm>(listDialogSetup(QStringLiteral("urlaub"), 0), a), call.modal);
    });
    nav::registerEntryForm(QStringLiteral("urlaubsanspruch"), [](const nav::EntryFormCall& call) {
        // Read into a local list before the reset, so the form gets the persons marked at the time
        // of the call.
        const QList<qint64> personen = markiert();
        auswahlZuruecksetzen();
        return showEntryForm(
            std::make_unique<time::forms::UrlaubsanspruchForm>(listDialogSetup(QStringLiteral("urlaubsanspruch"), 0), personen), call.modal);
    });
    // A program, no form: the question, then the calendar of the marked persons.
    nav::registerEntryForm(QStringLiteral("urlaubsliste"), [](const nav::EntryFormCall&) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        // An answer other than Yes leaves the flag false, and the calendar is still printed; the
        // question offers no way to cancel.
        const bool nurUrlaub = frame::basemsgbox(QString::fromUtf8(time::lists::kNurUrlaubstage),
                                                 frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
        const QDate monat = monatsansicht();
        output::PrintContext druck;
        output::programmDruckkontext(druck);
        time::lists::urlaubslisteDrucken(*db, markiert(), monat.year(), monat.month(), nurUrlaub, druck);
        auswahlZuruecksetzen();
        // No form was opened, so the result is false even after the calendar has been printed.
        return false;
    });
    // ueberstundenliste([true]): true opens the planning layout.
    nav::registerEntryForm(QStringLiteral("ueberstundenliste"), [](const nav::EntryFormCall& call) {
        const bool geplant = call.args.value(0).toBool();
        // The last argument tells the form whether the main list held persons at all, which an
        // empty person vector alone could not show. Both are evaluated before the selection is
        // reset.
        auto form = std::make_unique<time::forms::UeberstundenlisteForm>(listDialogSetup(QStringLiteral("ueberstundenliste"), 0),
                                                                          listenpersonen(), geplant, personenliste());
        auswahlZuruecksetzen();
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
