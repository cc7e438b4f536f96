/*
 * Registers the weekly planning dialogs, the planning export and the `plan` subsystem, and gives
 * the sales document form its estimated-time service. Most handlers turn positional arguments into
 * a form; `plan` takes named arguments instead and reports back through an answer map. The ticked
 * rows of the navigator's main list feed both `plan` and `fertigungsplanung`, so the outcome
 * depends on the list shown at the time. The export prefers that list too and falls back to the
 * open day plans.
 */
#include "app/WeekPlanningForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/documents/ExcelExport.h"
#include "office/forms/ExportPlanungDialog.h"
#include "production/dayplan/Planungsexport.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/weekplan/Wochen.h"
#include "production/weekplan/forms/Fertigung4Form.h"
#include "production/weekplan/forms/FertigungForm.h"
#include "production/weekplan/forms/FertigungsplanungForm.h"
#include "production/weekplan/forms/PlanDialog.h"
#include "production/weekplan/forms/PlanungForm.h"
#include "production/weekplan/forms/SchaetzzeitDialog.h"
#include "production/weekplan/forms/SollzeitenDialog.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QDate>

namespace mivo::app {

namespace {

namespace wp = production::weekplan;
// A position beyond the end of the argument list gives 0, so callers may leave out trailing ids.
qint64 zahl(const nav::EntryFormCall& call, int i) { return call.args.value(i).toLongLong(); }

// The ticked rows of the planning list, in list order.
std::vector<wp::MarkiertePosition> markiertePositionen() {
    std::vector<wp::MarkiertePosition> out;
    const db::Cursor* liste = navigator::hauptliste();
    if (!liste)
        return out;
    // fieldIndex gives a negative number for a column the list does not have, which the checks
    // below rely on.
    const auto spalte = [&](const char* name) { return liste->fieldIndex(QString::fromUtf8(name)); };
    const int auswahl = spalte("auswahl"), adtid = spalte("interne_adtid"), plaid = spalte("interne_id"), gesamt = spalte("gesamt"),
              preis = spalte("vkpreis"), text = spalte("auftragpos");
    // Tick and position id are indispensable; without either column nothing counts as marked. The
    // remaining columns are optional and fall back to 0 or an empty text.
    if (auswahl < 0 || adtid < 0)
        return out;
    for (int r = 0; r < liste->rowCount(); ++r) {
        // A ticked row that is currently hidden is left out, so only rows the user can see are
        // planned.
        if (!liste->isVisible(r) || !liste->value(r, auswahl).toBool())
            continue;
        wp::MarkiertePosition m;
        m.adtid = liste->value(r, adtid).toInt();
        m.plaid = plaid >= 0 ? liste->value(r, plaid).toInt() : 0;
        m.gesamt = gesamt >= 0 ? liste->value(r, gesamt).toDouble() : 0;
        m.vkpreis = preis >= 0 ? liste->value(r, preis).toDouble() : 0;
        m.auftragpos = text >= 0 ? liste->value(r, text).toString().trimmed() : QString();
        // Rows without a positive position id are dropped even when ticked: ids 17, 0 and 23 leave
        // 17 and 23.
        if (m.adtid > 0)
            out.push_back(m);
    }
    return out;
}

// `plan`(group, week, year, auto): given values replace the default week seven days ahead.
bool planAusfuehren(const QVariantMap& args, QVariantMap& answer) {
    const frame::Kalenderwoche vorgabe = wp::vorgabeWoche(QDate::currentDate());
    wp::PlanVorgabe v{vorgabe.kw, vorgabe.jahr, args.value(QStringLiteral("fgrid")).toLongLong(), args.value(QStringLiteral("auto")).toBool()};
    // Week and year are replaced independently, and 0 or a missing value keeps the default. With a
    // default of week 11 in 2025, `kw` = 15 alone gives week 15 of 2025, and `jahr` = 2026 alone
    // gives week 11 of 2026.
    if (const int kw = args.value(QStringLiteral("kw")).toInt(); kw != 0)
        v.kw = kw;
    if (const int jahr = args.value(QStringLiteral("jahr")).toInt(); jahr != 0)
        v.jahr = jahr;
    // Receives the function itself, not its result, so the dialog can fetch the ticked rows when
    // it needs them. The dialog is built in the automatic case too, because its session is used
    // there.
    auto dialog = std::make_unique<wp::forms::PlanDialog>(listDialogSetup(QStringLiteral("plan"), 40), v, markiertePositionen);
    bool ausgefuehrt = false;
    // The automatic run plans straight away in the session of the dialog, which is never shown.
    // Otherwise the user decides, and only an accepted dialog counts as carried out.
    if (v.automatisch) {
        ausgefuehrt = wp::einplanen(dialog->session(), v, markiertePositionen()).ausgefuehrt;
    } else {
        ausgefuehrt = dialog->exec() == QDialog::Accepted;
    }
    answer.insert(QStringLiteral("eingeplant"), ausgefuehrt);
    // The refresh is requested even when the dialog was cancelled.
    frame::appContext().refresh.laktualisieren = true;
    return ausgefuehrt;
}

// The open day plans as the planning export's rows.
office::documents::ExcelTabelle planungsTabelle(const std::vector<production::dayplan::Planungszeile>& zeilen) {
    using T = db::FieldType;
    office::documents::ExcelTabelle t;
    // The order of these eight columns must match the order of the values pushed for each row
    // below, since the values carry no column names.
    t.spalten = {{QStringLiteral("auftrag"), T::Character, QStringLiteral("Auftrag")},
                 {QStringLiteral("pos"), T::Character, QStringLiteral("Pos")},
                 {QStringLiteral("arbeitsschritt"), T::Character, QStringLiteral("Arbeitsschritt")},
                 {QStringLiteral("mitarbeiter"), T::Character, QStringLiteral("Mitarbeiter")},
                 {QStringLiteral("datum"), T::Date, QStringLiteral("Datum")},
                 {QStringLiteral("liefertermin"), T::Date, QStringLiteral("Liefertermin")},
                 {QStringLiteral("sollzeit"), T::Numeric, QStringLiteral("Sollzeit")},
                 {QStringLiteral("ueberfaellig"), T::Character, QStringLiteral("Liefertermin überschritten")}};
    // The planned time is stored with two decimals, and the overdue flag is written out as "ja" or
    // "nein" because its column is of character type.
    for (const auto& z : zeilen)
        t.zeilen.push_back({db::Value(z.auftrag), db::Value(z.pos), db::Value(z.arbeitsschritt), db::Value(z.mitarbeiter), db::Value(z.datum),
                            db::Value(z.liefertermin), db::Value::numeric(z.sollzeit, 2),
                            db::Value(z.ueberfaellig ? QStringLiteral("ja") : QStringLiteral("nein"))});
    return t;
}

}  // namespace

void registerWeekPlanningForms() {
    // Registered as a subsystem, not as an entry form, because it takes named arguments and
    // returns `eingeplant` in the answer map.
    nav::registerSubsystem(QStringLiteral("plan"), planAusfuehren);
    // planung(row id, folder, position id, auto-close).
    nav::registerEntryForm(QStringLiteral("planung"), [](const nav::EntryFormCall& call) {
        // The second argument, the folder, is not used: the form gets arguments 0, 2 and 3.
        return showEntryForm(std::make_unique<wp::forms::PlanungForm>(entryFormSetup(QStringLiteral("planung"), 40), zahl(call, 0), zahl(call, 2),
                                                                      call.args.value(3).toBool()),
                             call.modal);
    });
    // fertigung(position id, day plan id).
    nav::registerEntryForm(QStringLiteral("fertigung"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<wp::forms::FertigungForm>(listDialogSetup(QStringLiteral("fertigung"), 0), zahl(call, 0), zahl(call, 1)),
                             call.modal);
    });
    // fertigung4(article id): the article's open positions with their production status.
    nav::registerEntryForm(QStringLiteral("fertigung4"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<wp::forms::Fertigung4Form>(listDialogSetup(QStringLiteral("fertigung4"), 0), zahl(call, 0)),
                             call.modal);
    });
    // fertigungsplanung: no arguments; the orders ticked in the main list.
    nav::registerEntryForm(QStringLiteral("fertigungsplanung"), [](const nav::EntryFormCall& call) {
        const QVector<qint64> auftraege = navigator::hauptlisteMarkiert();
        // Without ticked orders the user is asked to mark some, and no form is built.
        if (auftraege.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Bitte markieren Sie die Aufträge, die geplant werden sollen."), frame::IconExclamation,
                              QStringLiteral("Fertigungsplanung"));
            return false;
        }
        return showEntryForm(std::make_unique<wp::forms::FertigungsplanungForm>(listDialogSetup(QStringLiteral("fertigungsplanung"), 0), auftraege),
                             call.modal);
    });
    // export_pemdal(kind): the main list when one is shown, else the open day plans of the
    // production plan (the board shows them as a view, not as list rows).
    nav::registerEntryForm(QStringLiteral("export_pemdal"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        db::DataSession session(*db);
        // The cursor is looked up only if copying the list succeeded, and both must hold for the
        // list to be exported. The day plans are queried only in the other case. The session has
        // to live until the table has been built from its cursor.
        office::documents::ExcelTabelle tabelle = navigator::listenKopieren(session) && session.cursor(QStringLiteral("curerg"))
                                                      ? office::documents::tabelleAus(*session.cursor(QStringLiteral("curerg")))
                                                      : planungsTabelle(production::dayplan::planungsexport(*db));
        office::forms::ExportPlanungDialog d(call.args.value(0).toString(), std::move(tabelle), QApplication::activeWindow());
        // The dialog's result is not evaluated; the call counts as handled even if the user closes
        // it without exporting.
        d.exec();
        return true;
    });
    // schaetzzeit(order id).
    nav::registerEntryForm(QStringLiteral("schaetzzeit"), [](const nav::EntryFormCall& call) {
        // Runs modally whatever the caller asked for, unlike the forms above that pass on
        // call.modal.
        return showEntryForm(std::make_unique<wp::forms::SchaetzzeitDialog>(entryFormSetup(QStringLiteral("schaetzzeit"), 11), zahl(call, 0)), true);
    });
    // sollzeiten(article id, bill-of-material line id, order bill-of-material header id).
    nav::registerEntryForm(QStringLiteral("sollzeiten"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<wp::forms::SollzeitenDialog>(entryFormSetup(QStringLiteral("sollzeiten"), 0), zahl(call, 0),
                                                                           zahl(call, 1), zahl(call, 2)),
                             true);
    });
    // Starts from the services already set and replaces only `schaetzzeit`; building a fresh set
    // here would drop the others.
    sales::BelegformDienste d = sales::belegformDienste();
    d.schaetzzeit = [](sales::SalesDocument& doc) {
        // Does nothing, and shows no message, for a read-only document or one without a positive
        // id, as the form needs an order id to work on.
        if (doc.lreadonly || doc.aufnid <= 0)
            return;
        // Goes through the registry by name, so it reaches the `schaetzzeit` handler registered
        // above with the document's id as its first argument.
        nav::openEntryForm({QStringLiteral("schaetzzeit"), {doc.aufnid}, true, false});
    };
    sales::setBelegformDienste(std::move(d));
}

}  // namespace mivo::app
