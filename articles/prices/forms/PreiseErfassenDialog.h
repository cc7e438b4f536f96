#pragma once

#include "articles/prices/EkPreisliste.h"

#include <QDialog>

class QTableWidget;

namespace mivo::articles::prices {

// `preise` "Preise erfassen": the supplier price rows of the handed-over articles in one grid;
// list price, alloy and scrap surcharge and discount are typed row by row, OK saves the typed rows.
class PreiseErfassenDialog : public QDialog {
    Q_OBJECT
public:
    PreiseErfassenDialog(db::Database& db, const Artikelliste& liste, QWidget* parent = nullptr);

    QTableWidget* grid = nullptr;
    const std::vector<EkPreisZeile>& zeilen() const { return zeilen_; }
    // OK: saves the changed rows and closes; false (open) after a bad number or a failed save.
    bool speichern();

    static constexpr int kErsteEingabe = 5;  // "Preis"; up to "Rabatt"

private:
    void geaendert(int zeile, int spalte);
    db::Database& db_;
    std::vector<EkPreisZeile> zeilen_;
    bool laden_ = false;
};

}  // namespace mivo::articles::prices
