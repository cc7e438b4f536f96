#pragma once

#include "ui/base/PageRegistry.h"

#include <QString>

namespace mivo::sales {
class PositionEdit;
}
namespace mivo::ui {
class StandardForm2;
}

namespace mivo::sales::forms {

// What every page of the form `position` is handed: the form and the editor it shows.
struct PositionSeitenKontext {
    ui::StandardForm2& form;
    PositionEdit& edit;
};

// A page's content, built on the page's first activation and kept until the form closes.
class PositionSeite : public ui::LazyPage {
    Q_OBJECT
public:
    using LazyPage::LazyPage;
};

// Builds the content of a page whose container belongs to a later subsystem (purchase orders,
// post-costing, turnover plan, complaint report, ...), registered under the container's name.
using PositionSeitenBauer = ui::PageRegistry<PositionSeitenKontext, PositionSeite>::Bauer;
void registerPositionSeite(const QString& klasse, PositionSeitenBauer bauer);
PositionSeitenBauer positionSeitenBauer(const QString& klasse);

// Commands of the form that later subsystems carry out ("Drucken", "Quoten", ...); a command
// without one says "<Befehl> nicht verfügbar".
using PositionBefehl = ui::PageRegistry<PositionSeitenKontext, PositionSeite>::Befehl;
void registerPositionBefehl(const QString& befehl, PositionBefehl ausfuehren);
void positionBefehl(const QString& befehl, PositionSeitenKontext& kontext);

}  // namespace mivo::sales::forms
