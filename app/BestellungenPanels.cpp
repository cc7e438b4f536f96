#include "app/BestellungenPanels.h"

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"
#include "sales/panels/forms/BestellungenPanel.h"
#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/PageRegistry.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

namespace mivo::app {

namespace {
constexpr int kBestellungTyp = 12;
}  // namespace

void registerBestellungenPanels() {
    sales::forms::registerBelegPanel(QStringLiteral("bestellungen"),
                                     [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
                                         return new sales::panels::forms::BestellungenSeite(k, parent);
                                     });
    sales::forms::registerPositionSeite(QStringLiteral("bestellungen"),
                                        [](sales::forms::PositionSeitenKontext& k, QWidget* parent) -> sales::forms::PositionSeite* {
                                            return new sales::panels::forms::BestellungenPositionSeite(k, parent);
                                        });

    sales::panels::BestellDienste d;
    d.ordner = [](int typ, qint64 werk) -> std::optional<sales::panels::BestellDienste::Ordner> {
        QVariantMap answer;
        const QVariantMap args{{QStringLiteral("typ"), typ}, {QStringLiteral("lnocheck"), true}, {QStringLiteral("werk"), werk}};
        if (!nav::runSubsystem(QStringLiteral("ordner"), args, answer) || answer.value(QStringLiteral("labort")).toBool())
            return std::nullopt;
        return sales::panels::BestellDienste::Ordner{answer.value(QStringLiteral("ckey")).toString(),
                                                     answer.value(QStringLiteral("nwohin")).toLongLong()};
    };
    // The navigator as picker of purchase orders.
    d.bestellungWaehlen = [] {
        if (!ui::lookupPicker()) {
            ui::befehlFehlt(QStringLiteral("Bestellungsauswahl"));
            return qint64(0);
        }
        const std::optional<ui::LookupPick> pick = ui::lookupPicker()(ui::LookupPickRequest{kBestellungTyp, 0, {}, nullptr});
        return pick ? pick->id : qint64(0);
    };
    // The purchase forms answer "nicht verfügbar" themselves while purchasing has none.
    d.bestell = [](const QVariantList& args) { nav::openEntryForm({QStringLiteral("bestell"), args, false, false}); };
    d.position2 = [](qint64 id) { nav::openEntryForm({QStringLiteral("position2"), {id}, false, false}); };
    sales::panels::setBestellDienste(std::move(d));
}

}  // namespace mivo::app
