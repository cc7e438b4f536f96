#pragma once

#include "articles/prices/VkPreisanpassung.h"
#include "articles/prices/forms/WertZeile.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

class PreisReiter;

// `preisanpassung2` "Preisanpassung", tab "Verkaufspreise": the general sales price of the
// handed-over articles, or their price in one price group, by percent or amount.
class Preisanpassung2Form : public QWidget {
    Q_OBJECT
public:
    Preisanpassung2Form(db::Database& db, Artikelliste liste, QWidget* parent = nullptr);

    const Artikelliste& liste() const { return liste_; }
    // OK: runs, shows the count, saves and closes; false (open) after a bad value or a failure.
    bool ok();
    // "Preise manuell anpassen": closes and opens "VK-Preise erfassen" on the same articles.
    void manuell();

    QRadioButton* nurAusgewaehlte = nullptr;
    QRadioButton* alleArtikel = nullptr;
    WertZeile aenderung;
    QComboBox* art = nullptr;
    QComboBox* preisgruppe = nullptr;
    QPushButton* btnManuell = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    PreisReiter* reiter = nullptr;

private:
    db::Database& db_;
    Artikelliste liste_;
};

}  // namespace mivo::articles::prices
