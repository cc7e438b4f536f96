#pragma once

#include "production/capacity/Kapadetails.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity::forms {

// `kapadetails(week, year, group)`: the reservations of all orders in the week; a double click
// opens the order. The group is not used.
class KapadetailsForm : public QDialog {
    Q_OBJECT
public:
    KapadetailsForm(db::Database& db, int kw, int jahr, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    QLabel* titel() const { return titel_; }
    QTableWidget* liste() const { return liste_; }
    // Opens the order of the row (the double click).
    void oeffnen(int zeile);

private:
    std::vector<Reservierungszeile> zeilen_;
    QLabel* titel_ = nullptr;
    QTableWidget* liste_ = nullptr;
};

}  // namespace mivo::production::capacity::forms
