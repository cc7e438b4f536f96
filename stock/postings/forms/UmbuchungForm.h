#pragma once

#include "stock/postings/Buchungslauf.h"
#include "stock/postings/forms/Eingaben.h"

#include <QDialog>

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings::forms {

// `umbuchung` "Umbuchungen": up to twelve articles from one place to another on one date. It
// locks no record; "Buchen" posts every line that can be moved, names the others and closes.
class UmbuchungForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kZeilen = 12;
    explicit UmbuchungForm(db::Database& db, QWidget* parent = nullptr);

    // Puts the articles into the lines from the first on; true when all found a line.
    bool vorbelegen(const std::vector<qint64>& artikel);
    // "Buchen", then the form closes: true when every line with a quantity was moved.
    bool buchen();

    ui::BaseComboText* vonLagerort = nullptr;
    ui::BaseComboText* nachLagerort = nullptr;
    QDateEdit* datum = nullptr;
    ArtikelZeilen zeilen;

private:
    db::Database& db_;
};

}  // namespace mivo::stock::postings::forms
