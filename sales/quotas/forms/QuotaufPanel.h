#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::sales::quotas::forms {

// The page "Quot. Aufträge" of an invoice: above, the quota months of its orders that the
// invoice settles ("Quotierte Aufträge"; a double click opens the order); below, per invoice
// month what was billed of those order positions and how much of it had been quoted ("davon
// bereits berechnet"; a double click prints that month's turnover report for the customer).
// Both lists are built anew on every showing.
class QuotaufPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    QuotaufPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    ui::BaseGrid* grid1() const { return grid1_; }
    ui::BaseGrid* grid2() const { return grid2_; }

    // The double clicks (also called by tests).
    void auftragOeffnen();
    void monatDrucken();

private:
    sales::forms::BelegSeitenKontext& kontext_;
    ui::BaseGrid* grid1_ = nullptr;
    ui::BaseGrid* grid2_ = nullptr;
};

}  // namespace mivo::sales::quotas::forms
