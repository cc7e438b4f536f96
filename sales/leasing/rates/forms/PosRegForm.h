#pragma once

#include "sales/leasing/rates/Stundenposition.h"
#include "ui/base/StandardForm2.h"

#include <memory>

class QWidget;

namespace mivo::ui {
class BaseCombo;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::leasing::forms {

// The dialog `pos_reg`: one hour position of a labour-leasing document, in the session of the
// headless `Stundenposition` it owns. A wage type shows its base rate, surcharge rate and the
// resulting hourly rate; normal hours their rate alone. OK is the position's OK (one
// transaction with the document's totals).
class PosRegForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;

    PosRegForm(const ui::FormSetup& setup, db::Database& database, const PosRegAufruf& aufruf, bool readOnly = false,
               QWidget* parent = nullptr);
    ~PosRegForm() override;

    // False when there was no hour unit, the position or document was not found, or the lock
    // was refused.
    bool geoeffnet() const { return geoeffnet_; }
    Stundenposition& position() { return *pos_; }

    ui::BaseLabel* gruppeLabel = nullptr;
    ui::BaseCombo* gruppe = nullptr;
    ui::BaseCombo* lohnart = nullptr;
    ui::BaseEdit* positionstext = nullptr;
    ui::BaseTextBox* menge = nullptr;
    ui::BaseTextBox* positionsNr = nullptr;
    QWidget* lohnartBereich = nullptr;
    ui::BaseTextBox* basisstundensatz = nullptr;
    ui::BaseTextBox* zuschlagssatz = nullptr;
    ui::BaseTextBox* stundensatz = nullptr;
    QWidget* normalBereich = nullptr;
    ui::BaseTextBox* normalstundensatz = nullptr;

    // Shows the area of the chosen wage type with its values (the unit price recomputed).
    void bereicheZeigen();

protected:
    bool beforeSave() override;

private:
    PosRegForm(const ui::FormSetup& setup, std::unique_ptr<Stundenposition> pos, QWidget* parent);
    void aufbauen();

    std::unique_ptr<Stundenposition> pos_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::leasing::forms
