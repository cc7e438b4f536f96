#include "sales/documents/forms/BelegPanels.h"

#include "sales/documents/editor/SalesDocument.h"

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

BelegPanelSeite::BelegPanelSeite(BelegSeitenKontext& kontext, const QString& seite, const QString& klasse, QWidget* parent)
    : ContainerPage(kontext, seite, belegPanelBauer(klasse), parent) {
    // OK stores the capacity reservations of a rough-planning page that was built.
    if (container() && klasse == u"grobplanung")
        kontext.doc.grobplanungGezeigt = true;
}

}  // namespace mivo::sales::forms
