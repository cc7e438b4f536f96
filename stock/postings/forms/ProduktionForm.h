#pragma once

#include "stock/postings/forms/Eingaben.h"

#include <QDialog>

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings::forms {

// `produktion` "Produktionsmeldungen": up to fifteen produced articles received at the
// production place, their bills of material issued from it. It locks no record; "Buchen"
// posts, names what was refused and closes.
class ProduktionForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kZeilen = 15;
    explicit ProduktionForm(db::Database& db, QWidget* parent = nullptr);

    void buchen();

    ui::BaseComboText* lagerort = nullptr;
    QDateEdit* datum = nullptr;
    ArtikelZeilen zeilen;

private:
    db::Database& db_;
};

}  // namespace mivo::stock::postings::forms
