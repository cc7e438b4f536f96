#pragma once

#include "ui/base/ContainerPage.h"
#include "ui/base/PageRegistry.h"

#include <QString>

namespace mivo::sales {
class SalesDocument;
}
namespace mivo::ui {
class StandardForm2;
}

namespace mivo::sales::forms {

// What every page of the form `auftrag` is handed: the form and the document it shows.
struct BelegSeitenKontext {
    ui::StandardForm2& form;
    SalesDocument& doc;
};

// A page's content, built on the page's first activation and kept until the form closes.
class BelegSeite : public ui::LazyPage {
    Q_OBJECT
public:
    using LazyPage::LazyPage;
};

// The containers of the pages (texts, conditions, notes, quotas, planning, ...) come from the
// subsystems that have them, registered under the container's class name; a page without one
// says "<Seite> nicht verfügbar".
using BelegPanelBauer = ui::PageRegistry<BelegSeitenKontext, BelegSeite>::Bauer;
void registerBelegPanel(const QString& klasse, BelegPanelBauer bauer);
BelegPanelBauer belegPanelBauer(const QString& klasse);

// Commands of the form that later work carries out ("Neue Position", "Drucken", the successor
// button, ...); a command without one says "<Befehl> nicht verfügbar" and changes nothing.
using BelegBefehl = ui::PageRegistry<BelegSeitenKontext, BelegSeite>::Befehl;
void registerBelegBefehl(const QString& befehl, BelegBefehl ausfuehren);
void belegBefehl(const QString& befehl, BelegSeitenKontext& kontext);

// Binds a header control to its field: the document row when it has the field, else the side
// row; a control whose side row is missing is disabled (nothing to edit).
void belegFeldBinden(BelegSeitenKontext& kontext, QWidget* control, const QString& feld);

// A page showing the registered container of its class.
class BelegPanelSeite : public ui::ContainerPage<BelegSeite> {
    Q_OBJECT
public:
    BelegPanelSeite(BelegSeitenKontext& kontext, const QString& seite, const QString& klasse, QWidget* parent = nullptr);
};

}  // namespace mivo::sales::forms
