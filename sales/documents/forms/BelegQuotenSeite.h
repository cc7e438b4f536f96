#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The page "Quoten": the document's own monthly quotas (month, year, percentage, value),
// "Hinzufügen" (not on a read-only document) and "Löschen". A typed percentage sets the amount,
// a typed amount the percentage; a month or year out of range is refused. Once a position of
// the document has a quota of its own, every activation says so and the grid and "Hinzufügen"
// stay disabled for the life of the form.
class BelegQuotenSeite : public BelegSeite {
    Q_OBJECT
public:
    BelegQuotenSeite(BelegSeitenKontext& kontext, QWidget* parent);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    ui::BaseGrid* grid() const { return grid_; }
    ui::BaseButton* hinzufuegen() const { return hinzufuegen_; }
    ui::BaseButton* loeschen() const { return loeschen_; }

private:
    void sperren();
    void bearbeitet(int row, const QString& feld);

    BelegSeitenKontext& kontext_;
    ui::BaseGrid* grid_ = nullptr;
    ui::BaseButton* hinzufuegen_ = nullptr;
    ui::BaseButton* loeschen_ = nullptr;
    bool gesperrt_ = false;
};

}  // namespace mivo::sales::forms
