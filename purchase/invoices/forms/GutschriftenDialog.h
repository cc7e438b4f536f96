#pragma once

#include "purchase/invoices/Gutschriftverrechnung.h"

#include <QDialog>

class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::purchase::invoices {

// The dialog `gutschriften` ("weitere"): the supplier's other invoices and credit notes, each
// ticked while it is set off against the invoice. OK hands the ticks back; the caller writes
// them.
class GutschriftenDialog : public QDialog {
    Q_OBJECT
public:
    GutschriftenDialog(db::Database& db, qint64 adrid, qint64 ergid, QWidget* parent = nullptr);
    // The records with the ticks as the user left them.
    std::vector<WeitererBeleg> belege() const;
    // Ticks or unticks the record in the list (as a click on its box).
    void ankreuzen(qint64 id, bool an);

    QTableWidget* liste = nullptr;

private:
    std::vector<WeitererBeleg> belege_;
};

}  // namespace mivo::purchase::invoices
