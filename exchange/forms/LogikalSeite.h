#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// "Logikal": the construction program's reports, edited in a grid and committed by the form's
// save; its buttons take over the program's reports and make order print choices of them.
class LogikalSeite : public masters::settings::forms::SyseinstSeite {
    Q_OBJECT
public:
    LogikalSeite(db::DataSession& session, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    QString schreiben() override;

    void aktualisieren();
    void neu();
    void loeschen();
    void eintragen();

    ui::BaseGrid* grid = nullptr;
    ui::BaseButton* aktualisierenKnopf = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* eintragenKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

private:
    db::DataSession& session_;
};

}  // namespace mivo::exchange::forms
