#pragma once

#include "production/costing/Uebersicht.h"
#include "ui/base/StandardForm.h"

class QLabel;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::costing::forms {

// `nachkalküb`: the overview of a document's or a position's post-costing, target against
// actual per cost kind with the revenue and the margin; "Drucken" prints it on its own.
class NachkalkuebForm : public ui::StandardForm {
    Q_OBJECT
public:
    NachkalkuebForm(const ui::FormSetup& setup, const nk::Uebersichtaufruf& aufruf, QWidget* parent = nullptr);

    // False when the post-costing could not be made (the user was told).
    bool geoeffnet() const { return uebersicht_.has_value(); }
    const Uebersicht& uebersicht() const { return *uebersicht_; }
    void druckenClick();

    QLabel* kopf = nullptr;
    QTableWidget* tabelle = nullptr;
    QLabel* erloes = nullptr;
    QLabel* deckungSoll = nullptr;
    QLabel* deckungIst = nullptr;
    ui::BaseButton* drucken = nullptr;
    ui::BaseButton* schliessen = nullptr;

private:
    nk::Uebersichtaufruf aufruf_;
    std::optional<Uebersicht> uebersicht_;
};

}  // namespace mivo::production::costing::forms
