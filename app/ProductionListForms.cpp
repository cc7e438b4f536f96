/*
 * Connects the production list code to the entry forms, the print run and the production papers.
 * The list code gets its question dialog, construction-program link and other services as
 * callbacks, so it opens no windows by itself. Two paths lead to a full list: the entry form asks
 * for the choices on every call, while the papers pass a choice record along so that the answers
 * carry from one position to the next. A third path, the routine fertigliste2, works only while a
 * print run is executing and prints into that run's context.
 */
#include "app/ProductionListForms.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Programmkontext.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "production/papers/Fertigungsbestimmung.h"
#include "production/papers/Fertigungsliste.h"
#include "production/papers/FertigungslisteLogi.h"
#include "production/papers/Kalkulationsdruck.h"
#include "production/papers/forms/Fertiglistenwahl.h"

#include <QApplication>

namespace mivo::app {

namespace {

namespace pp = production::papers;

// Accepts a decimal comma as well as a point: "12,5" becomes "12.5" and parses to 12.5. Text that
// does not parse gives a default Decimal instead of an error.
db::Decimal zahl(const QVariant& v) {
    return db::Decimal::parse(v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'))).value_or(db::Decimal());
}

// `fertigliste(position, quantity, print, calculation, article)` from the article costing page:
// one list, its choices asked afresh.
bool fertiglisteOeffnen(const nav::EntryFormCall& call) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database)
        return false;
    pp::FertiglisteAufruf a;
    a.adtid = call.args.value(0).toLongLong();
    a.menge = zahl(call.args.value(1));
    // Only a real Bool counts as true; a number such as 1 in this place leaves the flag false. The
    // next flag follows the same rule.
    a.drucken = call.args.value(2).typeId() == QMetaType::Bool && call.args.value(2).toBool();
    a.kalkulation = call.args.value(3).typeId() == QMetaType::Bool && call.args.value(3).toBool();
    // -1 stands for no article: it is used when the fifth argument is missing, zero or negative.
    a.artid = call.args.size() > 4 && call.args.value(4).toLongLong() > 0 ? call.args.value(4).toLongLong() : -1;
    a.revision = call.args.value(5).toString();
    db::DataSession session(*database);
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    pp::Fertiglistenlauf lauf;
    pp::fertigliste(session, a, lauf, druck);
    return true;
}

// `fertigliste2(position, stage)` inside the print run.
expr::Value stufenbefehl(const expr::CallContext& call) {
    // Null outside a print run. The routine then reports the missing service and answers false, as
    // there is no session or print context to work with.
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("fertigliste2");
        return expr::Value(false);
    }
    // A missing or non-numeric argument, or a number that does not fit 64 bits, counts as id 0.
    const auto id = [&](std::size_t i) {
        return i < call.args.size() && call.args[i].isNumber() ? call.args[i].asDecimal().toInt64().value_or(0) : qint64(0);
    };
    const std::optional<pp::Fertigliste> liste = pp::stufenliste(lauf->session, id(0), id(1));
    // No list gives false. A list of another kind than Liste gives true without printing anything,
    // so the caller does not take it for a failure.
    if (!liste || liste->art != pp::Fertigliste::Art::Liste)
        return expr::Value(bool(liste));
    return expr::Value(pp::listeDrucken(*liste, lauf->kontext.print, lauf->nformat));
}

}  // namespace

void registerProductionListForms() {
    // Works on a copy of the services now set and puts it back at the end, so members not assigned
    // here keep their values.
    pp::Fertiglistendienste d = pp::fertiglistendienste();
    d.frage = [](db::DataSession& session, pp::Wahlliste& liste) {
        return pp::forms::fertiglistenfrage(QApplication::activeWindow())(session, liste);
    };
    d.logi = [](db::DataSession& session, qint64 adtid) {
        return pp::fertiglisteLogi(session, adtid, articles::costing::konstruktionsprogramm());
    };
    d.kalkulationsdruck = pp::kalkulationsdruck;
    // Sort order 4: the costed article read-only in the article form, which opens a calculation
    // on its bill of material. The position's calculation article is bound to it already.
    d.details = [](db::DataSession&, qint64 artid, qint64, const QString& auftragsnummer) {
        // Without a costed article the article form would start a new one.
        if (artid <= 0) {
            frame::basemsgbox(QStringLiteral("Zur Position des Auftrags %1 gibt es keine Stückliste.").arg(auftragsnummer.trimmed()),
                              frame::IconExclamation);
            return;
        }
        nav::openEntryForm({QStringLiteral("artikel"), {artid}, true, true});
    };
    pp::setFertiglistendienste(std::move(d));
    // The production papers print each ticked position's list; the choices of the first hold
    // for the run.
    pp::papierdienste().fertigliste = [](db::DataSession& session, qint64 adtnid, const db::Decimal& menge, bool drucken,
                                         const QString& rev, pp::Fertiglistenwahl& wahl) {
        pp::FertiglisteAufruf a;
        a.adtid = adtnid;
        a.menge = menge;
        a.drucken = drucken;
        a.revision = rev;
        pp::Fertiglistenlauf lauf;
        // From the second position on, the earlier answers are put into the run beforehand. If the
        // first list was answered with material and times, for example, the next starts with the
        // same two and the same sorting. The category set starts empty.
        if (wahl.gefragt) {
            lauf.arten = pp::Artenwahl{wahl.material, wahl.zeiten, wahl.sortierung};
            lauf.ohneKategorien = QSet<QString>{};
        }
        output::PrintContext druck;
        output::programmDruckkontext(druck);
        const bool ok = pp::fertigliste(session, a, lauf, druck);
        // Choices are written back whenever the run has them, even if the list itself returned
        // false, so the user is not asked again for the next position.
        if (lauf.arten) {
            wahl.material = lauf.arten->material;
            wahl.zeiten = lauf.arten->zeiten;
            wahl.sortierung = lauf.arten->sortierung;
            wahl.gefragt = true;
        }
        return ok;
    };
    nav::registerEntryForm(QStringLiteral("fertigliste"), fertiglisteOeffnen);
    sales::print::druckbefehle().registerRoutine(QStringLiteral("fertigliste2"), stufenbefehl);
    nav::registerEntryForm(QStringLiteral("druckpos"), [](const nav::EntryFormCall&) {
        db::Database* database = frame::appContext().tenant.database;
        // The && keeps the order picker from being reached without a tenant database; the form
        // call then answers false.
        return database && pp::forms::druckpos(*database, QApplication::activeWindow());
    });
    // After the login, beside the navigator.
    frame::StartModes::instance().registerHandler(QStringLiteral("fertigung"), [](frame::ModeRun&) {
        // Opened non-modally, so the handler returns at once and the picker stays open next to the
        // main window.
        nav::openEntryForm({QStringLiteral("druckpos"), {}, false, false});
        return 0;
    });
}

}  // namespace mivo::app
