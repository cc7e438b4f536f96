#include "app/CatalogueForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/MenuBaum.h"
#include "masters/catalogues/forms/FeldzuordnungForm.h"
#include "masters/catalogues/forms/KennzeichenForm.h"
#include "masters/catalogues/forms/KoststForm.h"
#include "masters/catalogues/forms/OberflForm.h"
#include "masters/catalogues/forms/UstForm.h"
#include "masters/catalogues/forms/WaehrungForm.h"
#include "masters/catalogues/forms/WerkForm.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "office/documents/ExternDaten.h"
#include "platform/db/DbError.h"
#include "sales/receivables/Mahnlauf.h"

#include <QDir>

namespace mivo::app {

namespace {

namespace mc = mivo::masters::catalogues;

// The dunning's call: one date, "Direkt zum Drucker", the printer list and the several prints;
// presets: l1 false, no date, no printer, no several prints.
std::optional<sales::mahnung::Zeitraumantwort> mahnZeitraum(const sales::mahnung::Zeitraumfrage& frage) {
    mc::Zeitraumaufruf aufruf;
    aufruf.ctext1 = frage.check1;
    aufruf.lOneDate = true;
    aufruf.cCaption = frage.caption;
    aufruf.ldrucker = true;
    aufruf.lcaption = true;
    mc::Zeitraumwerte werte;
    werte.dvon = frage.dvon;
    mc::ZeitraumForm form(listDialogSetup(QStringLiteral("zeitraum"), 0), aufruf, werte);
    form.exec();
    if (werte.labort)
        return std::nullopt;
    return sales::mahnung::Zeitraumantwort{werte.dvon, werte.l1, werte.nMehrereAusdrucke == 1, werte.cDrucker};
}

}  // namespace

void registerCatalogueForms() {
    registerCatalogueForm<mc::UstForm>(QStringLiteral("ust"));                  // ust(nid, nkat)
    registerCatalogueForm<mc::KoststForm>(QStringLiteral("kostst"));            // kostst(nid, nkat)
    registerCatalogueForm<mc::WerkForm>(QStringLiteral("werk"));                // werk(nid, nkat)
    registerCatalogueForm<mc::WaehrungForm>(QStringLiteral("waehrung"));        // waehrung(nid, nkat)
    registerCatalogueForm<mc::OberflForm>(QStringLiteral("oberfl"));            // oberfl(nid, nkat)
    registerCatalogueForm<mc::KennzeichenForm>(QStringLiteral("kennzeichen"));  // kennzeichen(nid, nkat)
    // The views of the outside-data form are stored queries on their own connection: their
    // columns come from running the query there.
    mc::setAussenansichtspalten([](db::Database& db, const QString& view) -> std::optional<QStringList> {
        if (!office::documents::ansicht(db, view))
            return std::nullopt;
        QString fehler;
        const std::optional<office::documents::Fremdtabelle> t = office::documents::ansichtLesen(db, view, fehler);
        if (!t)
            throw db::DbError(db::DbErrorKind::Other, fehler);
        return t->spalten;
    });
    // feldzuordnung(cview, nstatus): the mappings of an outside view into the type's table.
    nav::registerEntryForm(QStringLiteral("feldzuordnung"), [](const nav::EntryFormCall& call) {
        const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
        auto form = std::make_unique<mc::FeldzuordnungForm>(listDialogSetup(QStringLiteral("feldzuordnung"), 0),
                                                            call.args.value(0).toString(), call.args.value(1).toInt(),
                                                            nav::readMenuBaum(datei).rows);
        if (!form->geoeffnet())
            return false;
        form->exec();
        return true;
    });
    sales::mahnung::mahndienste().zeitraum = mahnZeitraum;
}

}  // namespace mivo::app
