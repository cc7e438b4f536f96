#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The page "Quoten": the document's own monthly quotas (month, year, percentage, value) and
// "Hinzufügen" (not on a read-only document). Once a position of the document has a quota of
// its own, every activation says so and the grid and the button stay disabled for the life of
// the form.
class BelegQuotenSeite : public BelegSeite {
    Q_OBJECT
public:
    BelegQuotenSeite(BelegSeitenKontext& kontext, QWidget* parent);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    ui::BaseGrid* grid() const { return grid_; }
    ui::BaseButton* hinzufuegen() const { return hinzufuegen_; }

private:
    void sperren();

    BelegSeitenKontext& kontext_;
    ui::BaseGrid* grid_ = nullptr;
    ui::BaseButton* hinzufuegen_ = nullptr;
    bool gesperrt_ = false;
};

}  // namespace mivo::sales::forms
