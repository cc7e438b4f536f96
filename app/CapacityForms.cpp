/*
 * Connects the capacity forms and the move of reservations to the names by which the rest of the
 * program calls them. The three entry forms take their arguments by position, while the move takes
 * a map of named values and writes its result into an answer map. Both kinds give up with false
 * when no tenant database is there. The move works on the rows ticked in the navigator's main
 * list, which are read from that list's cursor.
 */
#include "app/CapacityForms.h"

#include "app/EntryFormSetup.h"
#include "app/KapaviewView.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "production/capacity/forms/AuslastungForm.h"
#include "production/capacity/forms/GrobplanDialog.h"
#include "production/capacity/forms/KapadetailsForm.h"
#include "production/capacity/forms/KapazitaetForm.h"
#include "schema/Fields.h"
#include "navigator/services/Hauptliste.h"

#include <QDate>

namespace mivo::app {

namespace {

namespace cap = production::capacity;
namespace cf = production::capacity::forms;

// Asked for at each call instead of being kept, so a handler works with the database current at
// that moment; callers must check for null.
db::Database* datenbank() { return frame::appContext().tenant.database; }

// The marked rows of the list of capacity reservations, in list order.
std::vector<cap::MarkierteReservierung> markierteReservierungen() {
    std::vector<cap::MarkierteReservierung> out;
    const db::Cursor* liste = navigator::hauptliste();
    if (!liste)
        return out;
    const auto spalte = [&](const char* name) { return liste->fieldIndex(QString::fromUtf8(name)); };
    const int auswahl = spalte("auswahl"), id = spalte("interne_id"), kgrid = spalte("interne_kgrid"), aufid = spalte("interne_aufid"),
              kw = spalte(fields::kapares::krs_nkw), jahr = spalte(fields::kapares::krs_njahr);
    // A list lacking one of these columns is not usable here and yields no rows. The columns for
    // kgrid and aufid may be absent; their values then become 0.
    if (auswahl < 0 || id < 0 || kw < 0 || jahr < 0)
        return out;
    for (int r = 0; r < liste->rowCount(); ++r) {
        // A row that is ticked but hidden is left out, so only rows visible in the list are moved.
        if (!liste->isVisible(r) || !liste->value(r, auswahl).toBool())
            continue;
        out.push_back({liste->value(r, id).toInt(), kgrid >= 0 ? liste->value(r, kgrid).toInt() : 0,
                       aufid >= 0 ? liste->value(r, aufid).toInt() : 0, int(liste->value(r, kw).toInt()), int(liste->value(r, jahr).toInt())});
    }
    return out;
}

// `grobplan`(week, year, auto): given values replace the default week seven days ahead.
bool grobplanAusfuehren(const QVariantMap& args, QVariantMap& answer) {
    db::Database* db = datenbank();
    if (!db)
        return false;
    cap::GrobplanVorgabe v = cf::grobplanVorgabe(QDate::currentDate());
    // A missing or zero value keeps the default, for week and year separately: with a default of
    // week 20 in 2031, kw = 22 alone gives week 22 in 2031.
    if (const int kw = args.value(QStringLiteral("kw")).toInt(); kw != 0)
        v.kw = kw;
    if (const int jahr = args.value(QStringLiteral("jahr")).toInt(); jahr != 0)
        v.jahr = jahr;
    // The function itself is passed, not its result, so the list is read when the dialog calls it.
    cf::GrobplanDialog dialog(*db, v, markierteReservierungen);
    // With auto set the move runs without the dialog being shown; otherwise it counts as done only
    // if the user accepts.
    const bool ausgefuehrt = args.value(QStringLiteral("auto")).toBool() ? dialog.ausfuehren() : dialog.exec() == QDialog::Accepted;
    // Written on every path past the database check, also after a cancelled dialog.
    answer.insert(QStringLiteral("umgeplant"), dialog.ergebnis().umgeplant);
    return ausgefuehrt;
}

}  // namespace

void registerCapacityForms() {
    registerKapaviewView();
    nav::registerSubsystem(QStringLiteral("grobplan"), grobplanAusfuehren);
    // kapazitaet(id, folder, week, year)
    nav::registerEntryForm(QStringLiteral("kapazitaet"), [](const nav::EntryFormCall& call) {
        db::Database* db = datenbank();
        if (!db)
            return false;
        // Week and year stand at positions 2 and 3 of the call; akt_nwerid comes from the
        // navigation state when the form is opened.
        return showEntryForm(std::make_unique<cf::KapazitaetForm>(*db, call.args.value(2).toInt(), call.args.value(3).toInt(),
                                                           frame::appContext().nav.akt_nwerid),
                      call.modal);
    });
    // kapadetails(week, year, group)
    nav::registerEntryForm(QStringLiteral("kapadetails"), [](const nav::EntryFormCall& call) {
        db::Database* db = datenbank();
        if (!db)
            return false;
        return showEntryForm(std::make_unique<cf::KapadetailsForm>(*db, call.args.value(0).toInt(), call.args.value(1).toInt()), call.modal);
    });
    // auslastung(person, date): neither is used.
    nav::registerEntryForm(QStringLiteral("auslastung"), [](const nav::EntryFormCall& call) {
        db::Database* db = datenbank();
        if (!db)
            return false;
        return showEntryForm(std::make_unique<cf::AuslastungForm>(*db), call.modal);
    });
}

}  // namespace mivo::app
