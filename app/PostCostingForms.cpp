#include "app/PostCostingForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "production/costing/Nachkalk.h"
#include "production/costing/NachkalkReparatur.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "ui/main/entries/Nachkalk.h"

namespace mivo::app {

namespace {

namespace mc = mivo::masters::catalogues;
namespace nk = mivo::sales::postcosting;

// The period dialog with the post-costing's four check boxes and the sort choice.
std::optional<nk::Zeitraumantwort> zeitraum(const nk::Zeitraumfrage& frage) {
    mc::Zeitraumaufruf aufruf;
    aufruf.ctext1 = QStringLiteral("Material anzeigen");
    aufruf.ctext2 = QStringLiteral("Summen pro Arbeitsschritt anzeigen");
    aufruf.lnachkalk = true;
    aufruf.ctext3 = QStringLiteral("Details anzeigen");
    aufruf.ctext4 = QStringLiteral("Übersicht drucken");
    mc::Zeitraumwerte werte;
    werte.dvon = frage.dvon;
    werte.dbis = frage.dbis;
    werte.l1 = frage.l1;
    werte.l2 = frage.l2;
    werte.l3 = frage.l3;
    werte.l4 = frage.l4;
    mc::ZeitraumForm form(listDialogSetup(QStringLiteral("zeitraum"), 0), aufruf, werte);
    form.exec();
    if (werte.labort)
        return std::nullopt;
    return nk::Zeitraumantwort{werte.dvon, werte.dbis, werte.l1, werte.l2, werte.l3, werte.l4, werte.nOrder == 2 ? 2 : 1};
}

}  // namespace

void registerPostCostingForms() {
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
    // The post-costing routine of order costing, for the pages and the navigator's batch.
    d.nachkalk = production::costing::nachkalkMitMeldung;
    nav::registerPostCosting(production::costing::nachkalkSpeichern);
    nk::setNachkalkDienste(std::move(d));
}

void registerPostCostingCommands(expr::CommandRegistry& registry) {
    registry.registerRoutine(QStringLiteral("rep_tagplan"), [](const expr::CallContext&) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return expr::Value(false);
        db::DataSession session(*database);
        const std::optional<int> angelegt = production::costing::tagplanVerweiseReparieren(session);
        if (!angelegt)
            return expr::Value(false);
        frame::basemsgbox(*angelegt == 0 ? QStringLiteral("Keine Zeitbuchung verweist auf einen fehlenden Tagesplan.")
                                         : QStringLiteral("Für %1 Zeitbuchungen wurden Tagespläne angelegt.").arg(*angelegt),
                          frame::IconInformation, QStringLiteral("Nachkalkulation"));
        return expr::Value(true);
    });
}

}  // namespace mivo::app
