#pragma once

#include "ui/base/StandardForm2.h"

#include <memory>

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::quotas {
class Positionsquoten;
}

namespace mivo::sales::quotas::forms {

// The dialog `quotproz(position id)` ("Quotierung Position"): the position quotas of one order
// position by month (month, year, percentage, amount, quantity), "Hinzufügen", "Löschen", OK
// (checks, then stores) and "Abbrechen". Its window title is "<order number>/<position>".
class QuotprozDialog : public ui::StandardForm2 {
    Q_OBJECT
public:
    QuotprozDialog(const ui::FormSetup& setup, qint64 adtid, QWidget* parent = nullptr);
    ~QuotprozDialog() override;
    bool geoeffnet() const { return geoeffnet_; }

    Positionsquoten& quoten() { return *quoten_; }
    ui::BaseGrid* grid() const { return grid_; }
    ui::BaseButton* hinzufuegen() const { return hinzufuegen_; }
    ui::BaseButton* loeschen() const { return loeschen_; }

protected:
    bool beforeSave() override;

private:
    std::unique_ptr<Positionsquoten> quoten_;
    ui::BaseGrid* grid_ = nullptr;
    ui::BaseButton* hinzufuegen_ = nullptr;
    ui::BaseButton* loeschen_ = nullptr;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::quotas::forms
