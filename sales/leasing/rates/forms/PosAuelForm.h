#pragma once

#include "sales/leasing/rates/Personensatz.h"
#include "ui/base/StandardForm2.h"

#include <memory>

namespace mivo::ui {
class BaseComboText;
class BaseGrid;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::leasing::forms {

// The dialog `pos_aül`: one leased worker of a labour-leasing document with its normal and base
// hourly rates and a surcharge per wage type, in the session of the headless `Personensatz` it
// owns. OK is the rate's OK (one transaction).
class PosAuelForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    static constexpr int kPersonenTyp = 8;  // the lookup box's persons

    PosAuelForm(const ui::FormSetup& setup, db::Database& database, const PosAuelAufruf& aufruf, QWidget* parent = nullptr);
    ~PosAuelForm() override;

    // False when the rate row was not found, had no document or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }
    Personensatz& satz() { return *satz_; }

    ui::BaseLabel* werkerLabel = nullptr;
    ui::BaseComboText* werker = nullptr;
    ui::BaseTextBox* normalstunden = nullptr;
    ui::BaseTextBox* basisstundensatz = nullptr;
    ui::BaseGrid* zuschlaege = nullptr;

protected:
    bool beforeSave() override;

private:
    PosAuelForm(const ui::FormSetup& setup, std::unique_ptr<Personensatz> satz, QWidget* parent);
    void aufbauen();

    std::unique_ptr<Personensatz> satz_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::leasing::forms
