#pragma once

#include "stock/postings/forms/ArtikelzeilenForm.h"

namespace mivo::stock::postings::forms {

// `produktion` "Produktionsmeldungen": up to fifteen produced articles received at the
// production place, their bills of material issued from it. "Buchen" posts, names what was
// refused and closes.
class ProduktionForm : public ArtikelzeilenForm {
    Q_OBJECT
public:
    static constexpr int kZeilen = 15;
    explicit ProduktionForm(db::Database& db, QWidget* parent = nullptr);

    void buchen();

    ui::BaseComboText* lagerort = nullptr;
    QDateEdit* datum = nullptr;
};

}  // namespace mivo::stock::postings::forms
