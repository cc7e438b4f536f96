#pragma once

#include "production/costing/Lohnstunden.h"
#include "ui/base/StandardForm2.h"

class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseOptGrp;
}

namespace mivo::production::costing::forms {

// `istzeit5(nid, npos, ngrpid)`: the wage hours booked on a project for one cost group, summed
// per worker and rate or booking by booking, from the project's post-costing.
class LohnstundenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    LohnstundenForm(const ui::FormSetup& setup, qint64 projekt, qint64 position, qint64 gruppe, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void fuellen();  // the grid as the option group says
    void detailOeffnen(int zeile);

    QLineEdit* nummer = nullptr;
    QLineEdit* summe = nullptr;
    ui::BaseOptGrp* ansicht = nullptr;
    QTableWidget* tabelle = nullptr;

private:
    Lohnstunden daten_;
};

}  // namespace mivo::production::costing::forms
