#pragma once

#include "sales/receivables/OffeneRechnungen.h"

#include <QDialog>

class QTableWidget;

namespace mivo::sales::forms {

// The open invoices of a customer, read-only, with their sum; closed with "OK".
class OffeneRechnungenFenster : public QDialog {
public:
    OffeneRechnungenFenster(const std::vector<offene::OffeneRechnung>& rechnungen, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }

private:
    QTableWidget* grid_ = nullptr;
};

// Shows the address's open invoices modally; with none open nothing is shown (false).
bool offeneRechnungenZeigen(db::Database& database, qint64 adrid, QWidget* parent = nullptr);

}  // namespace mivo::sales::forms
