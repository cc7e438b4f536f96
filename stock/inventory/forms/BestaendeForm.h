#pragma once

#include "stock/inventory/Bestandskorrektur.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::stock::inventory::forms {

// `bestände` "Bestände erfassen": quantity, opening stock and its date of the parcels of the
// main window's stock list, in one grid; OK stores every changed row in one transaction.
class BestaendeForm : public QDialog {
    Q_OBJECT
public:
    BestaendeForm(db::Database& db, const std::vector<qint64>& alaids, QWidget* parent = nullptr);

    // OK: false (the form stays open, nothing stored) on a cell that is no number or date, or
    // when the store is refused.
    bool speichern();
    // Cancel: `labort`, nothing stored.
    bool labort = false;

    QTableWidget* grid = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    std::vector<Bestandszeile> zeilen;

    enum Spalte { Lagerort, Nr, Artikel, Laenge, Breite, Mindestbestand, Datum, Anfangsbestand, Bestand, Einheit, Spalten };

private:
    db::Database& db_;
};

}  // namespace mivo::stock::inventory::forms
