#include "sales/documents/forms/BelegPanels.h"

namespace mivo::sales::forms {

namespace {
ui::PageRegistry<BelegSeitenKontext, BelegSeite>& registry() {
    static ui::PageRegistry<BelegSeitenKontext, BelegSeite> r;
    return r;
}
}  // namespace

void registerBelegPanel(const QString& klasse, BelegPanelBauer bauer) { registry().registerSeite(klasse, std::move(bauer)); }
BelegPanelBauer belegPanelBauer(const QString& klasse) { return registry().seitenBauer(klasse); }

void registerBelegBefehl(const QString& befehl, BelegBefehl ausfuehren) {
    registry().registerBefehl(befehl, std::move(ausfuehren));
}
void belegBefehl(const QString& befehl, BelegSeitenKontext& kontext) { registry().befehl(befehl, kontext); }

}  // namespace mivo::sales::forms
