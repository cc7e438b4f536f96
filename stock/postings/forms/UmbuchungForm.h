#pragma once

#include "stock/postings/forms/ArtikelzeilenForm.h"

namespace mivo::stock::postings::forms {

// `umbuchung` "Umbuchungen": up to twelve articles from one place to another on one date.
// "Buchen" posts every line that can be moved, names the others and closes.
class UmbuchungForm : public ArtikelzeilenForm {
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
};

}  // namespace mivo::stock::postings::forms
