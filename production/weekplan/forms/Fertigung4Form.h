#pragma once

#include "production/weekplan/ArtikelFertigungsstand.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

// The production status `fertigung4` of an article: its open positions, each with the rows of
// its production status; a position nobody has booked on shows "Nicht begonnen". Read-only.
class Fertigung4Form : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    Fertigung4Form(const ui::FormSetup& setup, qint64 artid, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    const std::vector<OffenePosition>& positionen() const { return positionen_; }

    QTableWidget* liste = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    std::vector<OffenePosition> positionen_;
};

}  // namespace mivo::production::weekplan::forms
