#include "app/PurchaseTakeoverForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "purchase/Uebernahmeergebnis.h"
#include "purchase/takeover/forms/ArtikelbelegeForm.h"
#include "purchase/takeover/forms/EinkaufAuswahlForm.h"
#include "purchase/takeover/WeiterePreisanfragen.h"
#include "purchase/takeover/forms/Fensterdialoge.h"
#include "purchase/takeover/forms/Lieferantenauswahl.h"
#include "purchase/takeover/forms/PositionsuebernahmeForm.h"

#include <QApplication>

namespace mivo::app {

namespace {

using namespace purchase::takeover::forms;

qint64 zahl(const QVariantList& args, int i) { return args.value(i).toLongLong(); }

// A document made here opens in the purchase document form (the last value: fill its texts).
void belegOeffnen(qint64 besid, bool texte) {
    nav::openEntryForm({QStringLiteral("bestell"), {besid, 0, 0, 0, 0, texte}});
}

}  // namespace

void registerPurchaseTakeoverForms() {
    // posueber2(source id, target type code, source form's type code): modal; the result goes
    // to purchase::uebernahmeergebnis() and the new document's folder key to akt_ckey.
    nav::registerEntryForm(QStringLiteral("posueber2"), [](const nav::EntryFormCall& call) {
        purchase::Uebernahmeergebnis& r = purchase::uebernahmeergebnis();
        r = {};
        r.labort = true;
        const qint64 besid = zahl(call.args, 0);
        if (besid <= 0)
            return false;
        PositionsuebernahmeForm form(listDialogSetup(QStringLiteral("posueber2"), int(zahl(call.args, 1))), besid, int(zahl(call.args, 1)),
                                     int(zahl(call.args, 2)), uebernahmeDialoge(QApplication::activeWindow()), QApplication::activeWindow());
        if (!form.geoeffnet())
            return false;
        form.exec();
        if (const auto& e = form.ergebnis()) {
            r.nbestell = e->nbestell;
            r.ckey = e->ckey;
            r.labort = false;
            frame::appContext().nav.akt_ckey = e->ckey;
        }
        return true;
    });
    // bestell2(-article id, kind, from an article, supplier id).
    nav::registerEntryForm(QStringLiteral("bestell2"), [](const nav::EntryFormCall& call) {
        const int art = int(zahl(call.args, 1));
        auto form = std::make_unique<ArtikelbelegeForm>(listDialogSetup(QStringLiteral("bestell2"), art == 1 ? 19 : 12), zahl(call.args, 0), art,
                                                        zahl(call.args, 3), artikelbelegDialoge(QApplication::activeWindow()), &belegOeffnen);
        return showEntryForm(std::move(form), true);
    });
    // mehrerelieferanten(request id), from "Weitere Preis." of the purchase form, which holds the
    // request open and so cannot delete it afterwards: the delete question is not offered.
    nav::registerEntryForm(QStringLiteral("mehrerelieferanten"), [](const nav::EntryFormCall& call) {
        const qint64 besid = zahl(call.args, 0);
        db::Database* db = frame::appContext().tenant.database;
        if (besid <= 0 || !db)
            return false;
        purchase::takeover::WeitereDialoge dialoge;
        dialoge.lieferanten = [](const QString& text, const std::vector<purchase::takeover::Lieferantenzeile>& zeilen) {
            return lieferantenWaehlen(text, zeilen, QApplication::activeWindow());
        };
        dialoge.loeschenAnbieten = false;
        purchase::takeover::mehrereLieferanten(*db, besid, dialoge);
        return true;
    });
    // einkauf_auswahl(supplier id, article id): from "Einkauf" of the supplier prices page.
    nav::registerEntryForm(QStringLiteral("einkauf_auswahl"), [](const nav::EntryFormCall& call) {
        EinkaufAuswahlForm form(zahl(call.args, 0), zahl(call.args, 1), artikelbelegDialoge(QApplication::activeWindow()),
                                [](qint64 besid) { belegOeffnen(besid, true); }, QApplication::activeWindow());
        form.exec();
        return true;
    });
}

}  // namespace mivo::app
