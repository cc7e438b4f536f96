#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/StandardForm2.h"

#include <QString>

class QCheckBox;
class QDoubleSpinBox;

namespace mivo::sales::forms {

// The values a completion feedback exchanges with its caller: the caller presets them, the
// dialog writes them back on OK only.
struct Fertigmeldung {
    db::Decimal nistmenge;   // quantity completed in the work step
    bool lqs = false;        // quality check of the work step done
    db::Decimal nistmenge2;  // quantity of the product completed over all work steps
    bool lqs2 = false;       // quality check of the product done
    bool lfertig = false;    // all parts of the position completed
    QString carbbez;         // the work step's name (heading)
};

// The dialogs `inpmenge` (one quantity), `inpmenge2` and `inpmenge3` (one work step and the
// whole product), all "Menge eingeben" with only OK: the close box is refused, Escape leaves
// without writing anything back. `inpmenge2` is a window of its own that stays on top.
class InpmengeDialog : public ui::StandardForm2 {
    Q_OBJECT
public:
    enum class Art { Einfach, Arbeitsschritt, ArbeitsschrittFenster };

    InpmengeDialog(const ui::FormSetup& setup, Art art, Fertigmeldung& werte, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    // `inpmenge`'s result: the quantity last entered.
    db::Decimal ergebnis() const;

    QDoubleSpinBox* menge = nullptr;
    QCheckBox* qs = nullptr;
    QDoubleSpinBox* menge2 = nullptr;
    QCheckBox* qs2 = nullptr;
    QCheckBox* fertig = nullptr;

protected:
    bool beforeSave() override;

private:
    Art art_;
    Fertigmeldung& werte_;
};

}  // namespace mivo::sales::forms
