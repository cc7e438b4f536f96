#pragma once

#include "purchase/materials/Bestellwahl.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// `uebbestell` "Bestellungen": chooses a purchase order of the sales document, with its
// positions below; OK hands back the order and its supplier, "Abbrechen" 0 for both.
class UebbestellDialog : public QDialog {
    Q_OBJECT
public:
    UebbestellDialog(db::Database& db, qint64 naufid, bool nurOffene, qint64 lieferant, QWidget* parent = nullptr);
    qint64 nbesid() const { return nbesid_; }
    qint64 nlieferant() const { return nlieferant_; }
    const std::vector<BestellWahlZeile>& gezeigt() const { return gezeigt_; }

    QLineEdit* suchen = nullptr;  // "Suchen nach Lieferant"
    QTableWidget* bestellungen = nullptr;
    QTableWidget* positionen = nullptr;

private:
    void filtern();
    void positionenZeigen();
    db::Database& db_;
    std::vector<BestellWahlZeile> alle_, gezeigt_;
    qint64 nbesid_ = 0, nlieferant_ = 0;
};

}  // namespace mivo::purchase::materials
