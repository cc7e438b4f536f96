#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseCheckBox;
class BaseEdit;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::masters {

// The choice list of one field, "Freifelder": its entries one per line and whether only they
// are admitted. The key is (kd2_nfeld, kd2_lfeld): free field n is (n, false), a custom field
// (minus its id, false), a flex field (minus its id, true). A key without a row gets one,
// written only by OK. The form saves on its own, whatever its opener still holds.
class Kdzusatz2Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    Kdzusatz2Form(const ui::FormSetup& setup, int ntyp, bool lstatus = false, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseLabel* titel = nullptr;
    ui::BaseEdit* auswahl = nullptr;
    ui::BaseCheckBox* nurAuswahl = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters
