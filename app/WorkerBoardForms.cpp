/*
 * Connects the list in the main window with the day-plan dialogs and the plan print routines. The
 * dialogs are given functions that collect the visible, ticked rows, so the list is read when a
 * dialog asks and not when it is built. The numbers 40 and 41 tell the positions list from the day
 * plans and decide which parts of a `Boardliste` are filled. An accepted dialog reports back
 * through the refresh flags of the application context. The week-plan routine gets its choice of
 * work steps through a callback in the same way.
 */
#include "app/WorkerBoardForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "production/dayplan/Plandruck.h"
#include "production/dayplan/forms/TagcopyDialog.h"
#include "production/dayplan/forms/WerkerForm.h"
#include "navigator/services/Hauptliste.h"

#include <optional>

namespace mivo::app {

namespace {

namespace dp = production::dayplan;
QString s(const char* text) { return QString::fromUtf8(text); }

// The ticked rows of the day-plan list, in list order.
std::vector<dp::MarkierterTagplan> markierteTagplaene() {
    std::vector<dp::MarkierterTagplan> out;
    const db::Cursor* liste = navigator::hauptliste();
    if (!liste)
        return out;
    // `interne_raff` is optional and reads as 0 when the list lacks it. Without `auswahl` or
    // `interne_id` no row can be picked or named, so the result is empty.
    const int auswahl = liste->fieldIndex(s("auswahl")), id = liste->fieldIndex(s("interne_id")), raff = liste->fieldIndex(s("interne_raff"));
    if (auswahl < 0 || id < 0)
        return out;
    // A tick alone is not enough: a ticked row that is currently hidden stays out of the result.
    for (int r = 0; r < liste->rowCount(); ++r)
        if (liste->isVisible(r) && liste->value(r, auswahl).toBool())
            out.push_back({liste->value(r, id).toInt(), raff >= 0 ? liste->value(r, raff).toInt() : 0});
    return out;
}

// `tagcopy`: a copy, or a move when the caller says so (`lmove`, or the move's caption).
bool tagcopy(const QVariantMap& args, QVariantMap& answer) {
    // Either sign is enough, a true `lmove` or exactly this caption in `modus`. Missing keys read
    // as false and as empty text, so a call without arguments copies.
    const bool verschieben = args.value(s("lmove")).toBool() || args.value(s("modus")).toString() == s("Tagesplan verschieben");
    dp::forms::TagcopyDialog dialog(listDialogSetup(s("tagcopy"), dp::forms::TagcopyDialog::kTyp), verschieben, markierteTagplaene);
    const bool fertig = dialog.exec() == QDialog::Accepted;
    // Written on cancel too, so the caller finds the key after either outcome.
    answer.insert(s("ausgefuehrt"), fertig);
    if (fertig) {
        frame::appContext().refresh.laktualisieren = true;
        frame::appContext().refresh.lbaumaktualisieren = true;
    }
    return fertig;
}

namespace dpf = production::dayplan::forms;

// Keeps "no value" apart from zero: a missing column (negative index) or a null cell gives
// nullopt, while a stored 0 gives 0.0. The helpers `zahl` and `wert` in `boardliste` turn both
// cases into 0 instead.
std::optional<double> zahlOderNichts(const db::Cursor& c, int row, int field) {
    if (field < 0)
        return std::nullopt;
    const QVariant v = c.value(row, field).toVariant();
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// What the board works on: the ticked rows of the main list, and on the positions list the
// ticked work steps of its detail list.
dpf::Boardliste boardliste(int typ) {
    dpf::Boardliste out;
    out.typ = typ;
    const db::Cursor* liste = navigator::hauptliste();
    if (!liste)
        return out;
    const auto spalte = [](const db::Cursor& c, const char* name) { return c.fieldIndex(s(name)); };
    const auto zahl = [](const db::Cursor& c, int r, int f) { return f >= 0 ? c.value(r, f).toVariant().toLongLong() : 0; };
    const auto wert = [](const db::Cursor& c, int r, int f) { return f >= 0 ? c.value(r, f).toVariant().toDouble() : 0.0; };
    const int auswahl = spalte(*liste, "auswahl"), id = spalte(*liste, "interne_id");
    // Without the tick column nothing can be selected; the result then carries just `typ`.
    if (auswahl < 0)
        return out;
    // Day plans are handed over as bare ids; positions and work steps stay empty for this type.
    if (typ == 41) {
        for (int r = 0; r < liste->rowCount(); ++r)
            if (liste->isVisible(r) && liste->value(r, auswahl).toBool())
                out.tagplaene.push_back(zahl(*liste, r, id));
        return out;
    }
    const int adtid = spalte(*liste, "interne_adtid"), fgrid = spalte(*liste, "interne_fgrid"), menge = spalte(*liste, "SollMenge"),
              gesamtzeit = spalte(*liste, "Gesamtzeit"), gesamt = spalte(*liste, "gesamt"), preis = spalte(*liste, "vkpreis"),
              text = spalte(*liste, "auftragpos");
    // Besides being visible and ticked, a position needs a positive `interne_adtid`. A ticked row
    // with 0 there, or a list without that column, adds nothing.
    for (int r = 0; r < liste->rowCount(); ++r) {
        if (!liste->isVisible(r) || !liste->value(r, auswahl).toBool() || zahl(*liste, r, adtid) <= 0)
            continue;
        dp::BoardPosition p;
        // Filled by order, not by name: the two ids, the total, the price, the text. A change to
        // the order of the struct's members has to be repeated here.
        p.position = {zahl(*liste, r, adtid), zahl(*liste, r, id), wert(*liste, r, gesamt), wert(*liste, r, preis),
                      text >= 0 ? liste->value(r, text).toString().trimmed() : QString()};
        p.fgrid = zahl(*liste, r, fgrid);
        // Quantity and total time stay optional, so an empty cell reaches the board as empty and
        // not as a real 0.
        p.sollMenge = zahlOderNichts(*liste, r, menge);
        p.gesamtzeit = zahlOderNichts(*liste, r, gesamtzeit);
        out.positionen.push_back(p);
    }
    // The detail list `curadt` is looked up in the session of the main list. When it is not open
    // or has no tick column, the positions gathered so far are returned without steps.
    const db::Cursor* details = liste->session().cursor(s("curadt"));
    if (!details || spalte(*details, "auswahl") < 0)
        return out;
    const int da = spalte(*details, "auswahl"), di = spalte(*details, "interne_id"), dadt = spalte(*details, "interne_adtid"),
              dfgr = spalte(*details, "interne_fgrid"), darb = spalte(*details, "interne_arbid"), dpla = spalte(*details, "interne_plaid"),
              dsol = spalte(*details, "interne_solid"), dm = spalte(*details, "Menge"), dte = spalte(*details, "TE"), dtr = spalte(*details, "TR");
    // The ticks of the detail list are judged on their own: a ticked step is taken over even if
    // its position is not ticked in the main list.
    for (int r = 0; r < details->rowCount(); ++r)
        if (details->isVisible(r) && details->value(r, da).toBool())
            out.schritte.push_back({zahl(*details, r, di), zahl(*details, r, dadt), zahl(*details, r, dfgr), zahl(*details, r, darb),
                                    zahl(*details, r, dpla), zahl(*details, r, dsol), wert(*details, r, dm), wert(*details, r, dte),
                                    wert(*details, r, dtr)});
    return out;
}

// The positions list's date of its current row (`Messtermin`).
QDate messtermin() {
    const db::Cursor* liste = navigator::hauptliste();
    // An invalid date means "none": the list is missing, has no current row, or lacks the column.
    if (!liste || liste->position() < 0 || liste->eof())
        return {};
    const int f = liste->fieldIndex(s("Messtermin"));
    return f >= 0 ? liste->value(liste->position(), f).toVariant().toDate() : QDate();
}

// The board, on the list the main window shows (40 positions, else day plans).
bool werker(const nav::EntryFormCall&) {
    const frame::NavContext& nav = frame::appContext().nav;
    const int typ = nav.akt_ntyp == 40 ? 40 : 41;
    // The collector captures `typ` by value, so each call reads the ticks of the same kind of list
    // again. The date is taken once, before the board opens, and for day plans it stays invalid.
    dpf::WerkerForm form(listDialogSetup(s("werker"), typ), typ, [typ] { return boardliste(typ); }, typ == 40 ? messtermin() : QDate(),
                         nav.akt_nwerid);
    if (form.exec() == QDialog::Accepted)
        frame::appContext().refresh.laktualisieren = true;
    // Cancelling counts as handled as well; acceptance shows in the refresh flag alone.
    return true;
}

// The pick list of the week plan's work steps (`auswahl` mode 1, none ticked).
std::optional<QSet<QString>> schritteWaehlen(db::DataSession& session, const QStringList& schritte) {
    // The order of the fields matters: below, the rows are read back by index, 0 for the tick and
    // 1 for the step.
    db::Cursor& c = session.createCursor(s("curauswahl"), {{s("auswahl"), db::FieldType::Logical}, {s("arbeitsschritt"), db::FieldType::Character, 40}});
    for (const QString& schritt : schritte) {
        c.append();
        c.setValue(s("auswahl"), false);
        c.setValue(s("arbeitsschritt"), schritt);
    }
    frame::AuswahlWindow::Options o;
    o.mode = 1;
    o.caption = o.text = s("Arbeitsschritte auswählen");
    const frame::AuswahlResult r = frame::auswahl(session, o);
    // Two outcomes must stay apart: nullopt means the pick was aborted, an empty set means it was
    // confirmed with nothing ticked.
    std::optional<QSet<QString>> out;
    if (!r.labort) {
        out.emplace();
        for (int i = 0; i < c.rowCount(); ++i)
            if (c.value(i, 0).toBool())
                out->insert(c.value(i, 1).toVariant().toString().trimmed());
    }
    // Closed after the ticks have been copied out, because `c` refers to this cursor. The abort
    // path comes through here too, so the temporary list does not stay in the session.
    session.close(s("curauswahl"));
    return out;
}

}  // namespace

void registerWorkerBoardForms() {
    nav::registerSubsystem(s("tagcopy"), tagcopy);
    nav::registerEntryForm(s("werker"), werker);
    sales::print::druckbefehle().registerRoutine(s("tagesplan2"), production::dayplan::tagesplanBefehl);
    // The lambda passes `schritteWaehlen` along with the call, so the routine can ask for the work
    // steps without creating the pick list itself.
    sales::print::druckbefehle().registerRoutine(
        s("wochenplan"), [](const expr::CallContext& call) { return production::dayplan::wochenplanBefehl(call, schritteWaehlen); });
}

}  // namespace mivo::app
