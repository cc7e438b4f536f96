#pragma once

#include "production/weekplan/Fertigungsstand.h"
#include "ui/base/StandardForm.h"

#include <optional>

class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

// The production status `fertigung` ("Fertigungsstand") of a position, or of one of its day
// plans: read-only, its layout by the feature switch "Neue Funktion in fertigung".
class FertigungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    FertigungForm(const ui::FormSetup& setup, qint64 adtid, qint64 tagid, QWidget* parent = nullptr);
    bool geoeffnet() const { return stand_.has_value(); }
    const Fertigungsstand& stand() const { return *stand_; }

    QTableWidget* liste = nullptr;
    QLineEdit* gesamtzeit = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    std::optional<Fertigungsstand> stand_;
};

}  // namespace mivo::production::weekplan::forms
