#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <memory>

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::quotas {
class Umsatzplan;
}

namespace mivo::sales::quotas::forms {

// The page "Umsatzplan" of the position form: the position's turnover plan by month (month,
// year, percentage, quantity, amount) with "Hinzufügen" and "Löschen". Every change is written
// at once; the position it plans is the one the form shows when the page is built.
class UmsatzplanSeite : public sales::forms::PositionSeite {
    Q_OBJECT
public:
    UmsatzplanSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    ~UmsatzplanSeite() override;
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    ui::BaseGrid* grid() const { return grid_; }
    ui::BaseButton* hinzufuegen() const { return hinzufuegen_; }
    ui::BaseButton* loeschen() const { return loeschen_; }
    Umsatzplan& plan() { return *plan_; }

private:
    sales::forms::PositionSeitenKontext& kontext_;
    std::unique_ptr<Umsatzplan> plan_;
    ui::BaseGrid* grid_ = nullptr;
    ui::BaseButton* hinzufuegen_ = nullptr;
    ui::BaseButton* loeschen_ = nullptr;
};

}  // namespace mivo::sales::quotas::forms
