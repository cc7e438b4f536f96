#pragma once

#include "sales/receivables/Skonto.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

class QTabBar;

namespace mivo::ui {
class BaseCheckBox;
class BaseEdit;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The payment-terms master `skonto(id, folder)`: tiers, net days, prepayment and the payment
// text with one page per language. The pages of further languages edit the term's
// `skontolng` rows, made on their first showing and saved or dropped with the term.
class SkontoForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = skonto::kTyp;

    // id 0 (or less) makes a new term; an id that is not found is told and the form must not
    // be shown. nkat: the folder the term is filed in.
    SkontoForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
               QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    qint64 skoid() const { return skoid_; }
    // Shows the text page of the language at `index` (in `sprachen` order).
    void seiteWaehlen(int index);

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* skonto1 = nullptr;
    ui::BaseTextBox* tage1 = nullptr;
    ui::BaseTextBox* skonto2 = nullptr;
    ui::BaseTextBox* tage2 = nullptr;
    ui::BaseTextBox* nettotage = nullptr;
    ui::BaseCheckBox* vorkasse = nullptr;
    QTabBar* sprachseiten = nullptr;
    ui::BaseEdit* text = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    void seiteBinden(int index);

    std::vector<skonto::Sprache> sprachen_;
    qint64 skoid_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
