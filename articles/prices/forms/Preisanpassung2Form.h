#pragma once

#include "articles/prices/VkPreisanpassung.h"
#include "articles/prices/forms/PreisanpassungRahmen.h"
#include "articles/prices/forms/WertZeile.h"

class QComboBox;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::articles::prices {

// `preisanpassung2` "Preisanpassung", tab "Verkaufspreise": the general sales price of the
// handed-over articles, or their price in one price group, by percent or amount;
// "Preise manuell anpassen" opens "VK-Preise erfassen" on the same articles.
class Preisanpassung2Form : public PreisanpassungRahmen {
    Q_OBJECT
public:
    Preisanpassung2Form(db::Database& db, Artikelliste liste, QWidget* parent = nullptr);

    // OK: runs, shows the count, saves and closes; false (open) after a bad value or a failure.
    bool ok() override;

    WertZeile aenderung;
    QComboBox* art = nullptr;
    // Empty: the general sales price.
    ui::BaseComboText* preisgruppe = nullptr;
};

}  // namespace mivo::articles::prices
