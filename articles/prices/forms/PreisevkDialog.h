#pragma once

#include "articles/prices/VkPreisanpassung.h"

#include <QDialog>

class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// `preisevk` "VK-Preise erfassen": the general sales prices of the handed-over articles, one
// row per supplier row, typed in the column "Preis"; OK saves the typed prices.
class PreisevkDialog : public QDialog {
    Q_OBJECT
public:
    PreisevkDialog(db::Database& db, const Artikelliste& liste, QWidget* parent = nullptr);

    QTableWidget* grid = nullptr;
    const std::vector<VkPreisZeile>& zeilen() const { return zeilen_; }
    // OK: false (open) after a bad number or a failed save.
    bool speichern();

private:
    db::Database& db_;
    std::vector<VkPreisZeile> zeilen_;
    bool laden_ = false;
};

}  // namespace mivo::articles::prices
