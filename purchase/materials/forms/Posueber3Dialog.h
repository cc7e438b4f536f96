#pragma once

#include "purchase/materials/Bestelluebernahme.h"

#include <QDialog>
#include <optional>

class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// `posueber3` "Positionen übernehmen": the positions of a purchase order with the quantity to
// take over, proposed as what is not yet billed.
class Posueber3Dialog : public QDialog {
    Q_OBJECT
public:
    Posueber3Dialog(db::Database& db, qint64 besid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    const std::vector<UebernahmeZeile>& zeilen() const { return zeilen_; }
    // The new `bes_lueber` once OK was confirmed.
    bool lueber() const { return lueber_; }

    void allesUebernehmen();
    void alleAufNull();
    void bestaetigen();  // OK
    QTableWidget* grid = nullptr;

private:
    void zeigen();
    bool uebernehmeTabelle();
    std::vector<UebernahmeZeile> zeilen_;
    bool geoeffnet_ = false;
    bool lueber_ = false;
};

}  // namespace mivo::purchase::materials
