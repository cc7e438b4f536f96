#pragma once

#include "sales/followup/Stundenabrechnung.h"

#include <QDialog>
#include <functional>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// `zeitenberechnen`, from the invoice list: the labour-leasing orders with unbilled booked
// hours; "Berechnen" bills the chosen order's hours into a new invoice (the order's own hours
// invoicing with its period dialog), and the list is read again.
class ZeitenberechnenForm : public QDialog {
public:
    explicit ZeitenberechnenForm(db::Database& database, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    const std::vector<OffeneStunden>& auftraege() const { return auftraege_; }

    // Bills the hours of one order; the program's registration sets it.
    std::function<void(qint64 auftrag)> abrechnen;

    QTableWidget* liste = nullptr;
    ui::BaseButton* berechnen = nullptr;
    ui::BaseButton* schliessen = nullptr;

    void berechnenClick();

private:
    void laden();
    db::Database& db_;
    std::vector<OffeneStunden> auftraege_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::followup::forms
