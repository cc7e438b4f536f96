/*
 * Registers the toolbar commands that run mass services on a list, such as invoicing, dunning
 * levels, releases, locks and overtime. Each command joins a rule on the list type with a click
 * handler. Most handlers check that a tenant database is there, bundle it with the user and a
 * status callback in lauf(), and pass the marked ids to a service in entries. Overtime and
 * Crossinx put their inputs together themselves. Commands that change what the list shows set
 * refresh flags first and call relist afterwards, because the reload is steered by those flags.
 */
#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "sales/einvoice/CrossinxVersand.h"
#include "schema/Fields.h"
#include "time/bookings/Tageskorrektur.h"
#include "navigator/EntryCommands.h"
#include "navigator/EntryRunWindow.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/entries/MassenDienste.h"

#include <initializer_list>

namespace mivo::navigator {

namespace {

// Tells whether the current list type is one of those given; an empty list gives false.
bool typ(const ToolbarContext& c, std::initializer_list<int> typen) {
    for (int t : typen)
        if (c.akt_typ == t)
            return true;
    return false;
}

// Bundles what a mass service needs for one run. The tenant database is dereferenced here, so
// callers must have checked mitDatenbank() first.
entries::Massenlauf lauf(EntryCommands& c) {
    frame::AppContext& app = frame::appContext();
    Hauptfrm* fenster = &c.window();
    // The status callback holds the window pointer instead of a reference to c, so the window has
    // to outlive the run.
    return entries::Massenlauf{*app.tenant.database, app.user.nuserlogin, [fenster](const QString& text) { fenster->toolbar().setStatus(text); }};
}

bool mitDatenbank() { return frame::appContext().tenant.database != nullptr; }

// The full refresh the dunning level, the release and the corrections ask for.
void neuAbfragen(EntryCommands& c) {
    frame::AppContext& app = frame::appContext();
    // All three flags and the cleared noactivate have to be in place before relist, which comes
    // last.
    app.refresh.laktualisieren = true;
    app.refresh.lneuereintrag = true;
    app.refresh.labfrageneu = true;
    c.window().haupt().refreshState().noactivate = false;
    c.relist(true);
}

// The marked persons of the person list with their names.
std::vector<time::bookings::MarkiertePerson> markiertePersonen(EntryCommands& c) {
    // The ids come from the marks and the names from the rows now shown. A person without a
    // matching row is still passed on, with an empty name.
    std::vector<time::bookings::MarkiertePerson> out;
    const std::vector<qint64> ids = c.marked();
    const lists::ResultSet* rows = c.area().rows();
    // The column is -1 when there is no result set; the loop below is then skipped and no name is
    // filled in.
    const int name = rows ? rows->column(QString::fromUtf8(mivo::fields::person::per_cname)) : -1;
    for (const qint64 id : ids) {
        time::bookings::MarkiertePerson p{id, {}};
        // Scans the rows once per marked person: 20 marks in 500 rows make 10,000 comparisons.
        // There is no break, so the last row with the id would win.
        for (int r = 0; rows && name >= 0 && r < rows->rowCount(); ++r)
            if (rows->id(r) == id)
                p.name = rows->value(r, name).toString();
        out.push_back(p);
    }
    return out;
}

}  // namespace

// The handlers get EntryCommands at the click, so node type and marks are those of that moment,
// not of the registration.
void addMassenMembers() {
    addMemberCommands({
        {QStringLiteral("Bestandsbuchung"), QStringLiteral("Inventur->Bestand"), {}, [](const ToolbarContext& c) { return typ(c, {7001}); },
         false, 0,
         [](EntryCommands& c) {
             if (mitDatenbank())
                 entries::inventurUebernehmen(lauf(c));
             // The run writes its progress into the status line through lauf(), so the line is
             // emptied afterwards.
             c.window().toolbar().setStatus({});
         }},
        {QStringLiteral("Basebutton7"), QStringLiteral("Rechn. erstellen"), {}, [](const ToolbarContext& c) { return typ(c, {14, 53}); }, false,
         0,
         [](EntryCommands& c) {
             if (!mitDatenbank())
                 return;
             // The run window lives on the stack and so stays for the whole invoicing run, until
             // the handler returns.
             EntryRunWindow run(QStringLiteral("Rechnung erstellen"), &c.window());
             const entries::EntryProgress progress = run.progress();
             entries::RechnungslaufDialoge d;
             d.zeitraum2 = entries::massenDialoge().zeitraum2;
             d.vortext = entries::massenDialoge().vortext;
             // Captures progress by reference, which holds because rechnungenErstellen is called
             // in this same scope; the callback must not be kept beyond it.
             d.weiter = [&progress](int done, int total) { return entries::goOn(progress, done, total); };
             // The node type goes along because the button stands on two list types, 14 and 53.
             entries::rechnungenErstellen(lauf(c), c.node().typeCode, c.marked(), d);
         }},
        {QStringLiteral("Basebutton34"), QStringLiteral("Mahnstufe ändern"), {}, [](const ToolbarContext& c) { return typ(c, {-66}); }, true, 0,
         [](EntryCommands& c) {
             if (mitDatenbank())
                 entries::mahnstufeAendern(lauf(c), c.marked());
             // Queries the list anew even when there was no database and the service did not run.
             neuAbfragen(c);
         }},
        {QStringLiteral("Basebutton21"), QStringLiteral("Rg-freigabe"), {}, [](const ToolbarContext& c) { return typ(c, {14}); }, true, 0,
         [](EntryCommands& c) {
             if (mitDatenbank())
                 entries::lieferscheineFreigeben(lauf(c), c.marked());
             neuAbfragen(c);
         }},
        {QStringLiteral("Basebutton46"), QStringLiteral("Lagerteil"), {}, [](const ToolbarContext& c) { return typ(c, {2, 62, 63}); }, false, 0,
         [](EntryCommands& c) {
             // The rule tests only the list type, so users without right 43 see the button too and
             // are turned away here.
             if (!c.right(c.node().rightsKey, 43)) {
                 frame::basemsgbox(QStringLiteral("Sie haben keine Berechtigung, die Einstellung \"Lagerteil\" zu ändern."), frame::IconExclamation,
                                   QStringLiteral("mivo"));
                 return;
             }
             // The order of the test matters: lauf() may be evaluated only once the database is
             // known to be there. A result of 0 ends the command without a refresh.
             if (!mitDatenbank() || entries::lagerteilSetzen(lauf(c), c.marked()) == 0)
                 return;
             // Here the folder tree is asked to refresh as well, but labfrageneu is not set and
             // relist gets false, unlike in neuAbfragen.
             frame::appContext().refresh.lbaumaktualisieren = true;
             frame::appContext().refresh.laktualisieren = true;
             c.window().haupt().refreshState().noactivate = false;
             c.relist(false);
         }},
        {QStringLiteral("Basebutton55"), QStringLiteral("Wartung"), {}, [](const ToolbarContext& c) { return typ(c, {11}); }, true, 0,
         [](EntryCommands& c) {
             if (mitDatenbank())
                 entries::wartungspositionen(lauf(c), c.marked());
         }},
        {QStringLiteral("Basebutton56"), QStringLiteral("Iban berechnen"), {},
         [](const ToolbarContext& c) { return typ(c, {1}) && c.nuserlogin == 1; }, true, 0,
         [](EntryCommands& c) {
             // The user number is tested again at the click, in addition to the rule that hides
             // the button from other users.
             if (mitDatenbank() && frame::appContext().user.nuserlogin == 1)
                 entries::ibanBerechnen(lauf(c), c.marked(), frame::appContext().paths.cdefpath);
         }},
        {QStringLiteral("Basebutton57"), QStringLiteral("Sperren"), {}, [](const ToolbarContext& c) { return typ(c, {11}); }, true, 0,
         [](EntryCommands& c) {
             // The service is also handed the ergebnis dialog from massenDialoge(), so it needs no
             // dialog code of its own.
             if (mitDatenbank())
                 entries::positionenSperren(lauf(c), c.marked(), entries::massenDialoge().ergebnis);
         }},
        {QStringLiteral("Basebutton58"), QStringLiteral("Anschrift generieren"), {}, [](const ToolbarContext& c) { return typ(c, {1}); }, true, 0,
         [](EntryCommands& c) {
             if (mitDatenbank())
                 entries::anschriftenGenerieren(lauf(c), c.marked());
         }},
        {QStringLiteral("Basebutton73"), QStringLiteral("Überstd. berechnen"), {}, [](const ToolbarContext& c) { return typ(c, {8}); }, true, 0,
         [](EntryCommands& c) {
             frame::AppContext& app = frame::appContext();
             if (!app.tenant.database)
                 return;
             // The overtime calculation works on a session, not on a Massenlauf; the session gets
             // the user number before it is handed over.
             db::DataSession session(*app.tenant.database);
             session.setUserId(app.user.nuserlogin);
             // A local copy that the period callback refers to; it lives until the calculation
             // below has returned.
             const auto zeitraum = entries::massenDialoge().zeitraum;
             Hauptfrm* fenster = &c.window();
             const bool gelaufen = time::bookings::ueberstundenBerechnen(
                 session, markiertePersonen(c), app.user.nuserlogin,
                 [&zeitraum](const QDate& heute) -> std::optional<std::pair<QDate, QDate>> {
                     // Without a period dialog the user gets the "not available" message, and the
                     // calculation receives std::nullopt in place of a date range.
                     if (!zeitraum) {
                         frame::basemsgbox(nav::notAvailableText(QStringLiteral("zeitraum")), frame::IconExclamation);
                         return std::nullopt;
                     }
                     return zeitraum(heute);
                 },
                 [fenster](const QString& text) { fenster->toolbar().setStatus(text); });
             // Empties the status line whether or not the calculation ran; the reload that follows
             // happens only after a run.
             c.window().toolbar().setStatus({});
             if (gelaufen) {
                 app.refresh.labfrageneu = true;
                 c.relist(true);
             }
         }},
        {QStringLiteral("Basebutton41"), QStringLiteral("Crossinx"), {}, [](const ToolbarContext& c) { return typ(c, {13, 51}); }, false, 0,
         [](EntryCommands& c) {
             frame::AppContext& app = frame::appContext();
             if (!app.tenant.database)
                 return;
             // Folders and mailbox setting are collected at the click, so a later change counts
             // from the next click on.
             sales::einvoice::CrossinxOrte orte;
             orte.tempOrdner = app.paths.ctempdir;
             orte.programmOrdner = app.paths.cdefpath;
             orte.postfach = frame::getglobsetting(QString::fromUtf8(sales::einvoice::kPostfachEinstellung));
             sales::einvoice::crossinxSenden(*app.tenant.database, c.marked(), orte);
         }},
    });
}

}  // namespace mivo::navigator
