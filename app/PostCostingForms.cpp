/*
 * Supplies post-costing with its pages, dialogs and calculation routines. Page factories go to the
 * document and position forms, functions go into the service tables of post-costing and project
 * calculation, and saving goes to the navigator. The service tables are copied, extended and set
 * back, so entries from other registrations stay. A separate function adds the repair routine to
 * the command registry; it works only when called and needs an open tenant.
 */
#include "app/PostCostingForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "production/costing/Nachkalk.h"
#include "production/costing/NachkalkReparatur.h"
#include "production/costing/Projektmodus.h"
#include "production/costing/Uebersicht.h"
#include "production/costing/forms/IstvorgabenForm.h"
#include "production/costing/forms/NachkalkdetailsForm.h"
#include "production/costing/forms/NachkalkuebForm.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "sales/projectcalc/ProjektkalkDienste.h"
#include "navigator/entries/Nachkalk.h"

namespace mivo::app {

namespace {

namespace mc = mivo::masters::catalogues;
namespace nk = mivo::sales::postcosting;

// The period dialog with the post-costing's four check boxes and the sort choice.
std::optional<nk::Zeitraumantwort> zeitraum(const nk::Zeitraumfrage& frage) {
    // Translates between the caller's question and the general period dialog: the texts label the
    // check boxes, and l1 to l4 carry their states in the same order.
    mc::Zeitraumaufruf aufruf;
    aufruf.ctext1 = QStringLiteral("Material anzeigen");
    aufruf.ctext2 = QStringLiteral("Summen pro Arbeitsschritt anzeigen");
    aufruf.lnachkalk = true;
    aufruf.ctext3 = QStringLiteral("Details anzeigen");
    aufruf.ctext4 = QStringLiteral("Übersicht drucken");
    // Input and result in one: it holds the presets before exec and the user's entries, the abort
    // flag and the sort choice afterwards. It must therefore outlive the form.
    mc::Zeitraumwerte werte;
    werte.dvon = frage.dvon;
    werte.dbis = frage.dbis;
    werte.l1 = frage.l1;
    werte.l2 = frage.l2;
    werte.l3 = frage.l3;
    werte.l4 = frage.l4;
    mc::ZeitraumForm form(listDialogSetup(QStringLiteral("zeitraum"), 0), aufruf, werte);
    form.exec();
    // Tells an abort apart from an answer with unchanged values; the caller gets no value at all.
    if (werte.labort)
        return std::nullopt;
    // The sort choice is narrowed to 1 or 2: 2 stays 2, while 0 or 3 would become 1.
    return nk::Zeitraumantwort{werte.dvon, werte.dbis, werte.l1, werte.l2, werte.l3, werte.l4, werte.nOrder == 2 ? 2 : 1};
}

}  // namespace

void registerPostCostingForms() {
    // The same page name is registered twice, once per form, because document and position pages
    // have different context and base types.
    sales::forms::registerBelegPanel(QStringLiteral("nachkalk2"),
                                     [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
                                         return new nk::forms::NachkalkBelegSeite(k, parent);
                                     });
    sales::forms::registerPositionSeite(QStringLiteral("nachkalk2"),
                                        [](sales::forms::PositionSeitenKontext& k, QWidget* parent) -> sales::forms::PositionSeite* {
                                            return new nk::forms::NachkalkPositionSeite(k, parent);
                                        });
    // The forms, the time imports and the export come with their subsystems.
    nk::NachkalkDienste d = nk::nachkalkDienste();
    d.zeitraum = zeitraum;
    // The cost-line details, the manual values and the overview of order costing.
    namespace pc = mivo::production::costing;
    d.istvorgaben = [](qint64 nid, int nstatus, qint64 npos) {
        pc::forms::IstvorgabenForm f(listDialogSetup(QStringLiteral("istvorgaben"), 0), nid, nstatus, npos);
        // The constructor may already decide that there is nothing to open; exec is then skipped
        // and the caller is told nothing.
        if (f.geoeffnet())
            f.exec();
    };
    d.nachkalkdetails = [](const std::vector<nk::Kostenzeile>& zeilen, bool geliefert) {
        pc::forms::NachkalkdetailsForm f(listDialogSetup(QStringLiteral("nachkalkdetails"), 0), zeilen, geliefert);
        f.exec();
    };
    d.nachkalkueb = [](const nk::Uebersichtaufruf& aufruf, output::PrintContext& druck) {
        // Printing and showing exclude each other: with drucken set the function returns before a
        // form is built.
        if (aufruf.drucken) {
            // Printed without being shown, as the first report of the caller's set.
            db::DataSession s(*frame::appContext().tenant.database);
            // No result means nothing is added to the caller's print run.
            if (const auto u = pc::uebersichtRechnen(s, aufruf))
                pc::uebersichtDrucken(*u, aufruf, druck, true);
            return;
        }
        pc::forms::NachkalkuebForm f(listDialogSetup(QStringLiteral("nachkalkueb"), 0), aufruf);
        if (f.geoeffnet())
            f.exec();
    };
    // The post-costing routine of order costing, for the pages and the navigator's batch.
    d.nachkalk = production::costing::nachkalkMitMeldung;
    // Saving goes to the navigator by its own registration, while the pages take the variant with
    // messages from the table.
    navigator::registerPostCosting(production::costing::nachkalkSpeichern);
    nk::setNachkalkDienste(std::move(d));
    // The kit-position form takes the project's booked hours per cost type.
    sales::projectcalc::ProjektkalkDienste p = sales::projectcalc::projektkalkDienste();
    // Runs the project calculation on a session of its own and keeps only the planning rows from
    // its result. The rows are copied into the returned vector, so nothing refers to the session
    // afterwards.
    p.projektStunden = [](db::Database& database, qint64 projekt) {
        db::DataSession s(database);
        nk::NachkalkAufruf a;
        a.nid = projekt;
        nk::NachkalkErgebnis e;
        pc::projektNachkalk(s, a, e);
        std::vector<sales::projectcalc::KostenartStunden> r;
        // Cost types without hours are left out, even if they carry a wage: rows with 5, 0 and 2
        // hours give two entries.
        for (const nk::Kostenartzeile& z : e.curplanung2)
            if (!z.stunden.isZero())
                r.push_back({z.perNgrpid, z.stunden, z.lohn});
        return r;
    };
    sales::projectcalc::setProjektkalkDienste(std::move(p));
}

// The routine answers true when the repair ran, even if there was nothing to repair, and false
// without a tenant or when the repair gave no count.
void registerPostCostingCommands(expr::CommandRegistry& registry) {
    registry.registerRoutine(QStringLiteral("rep_tagplan"), [](const expr::CallContext&) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return expr::Value(false);
        db::DataSession session(*database);
        const std::optional<int> angelegt = production::costing::tagplanVerweiseReparieren(session);
        if (!angelegt)
            return expr::Value(false);
        // A count of 0 has its own sentence; a count of 3 is put into the second text as the
        // number of bookings.
        frame::basemsgbox(*angelegt == 0 ? QStringLiteral("Keine Zeitbuchung verweist auf einen fehlenden Tagesplan.")
                                         : QStringLiteral("Für %1 Zeitbuchungen wurden Tagespläne angelegt.").arg(*angelegt),
                          frame::IconInformation, production::costing::kTagplanReparaturTitel);
        return expr::Value(true);
    });
}

}  // namespace mivo::app
