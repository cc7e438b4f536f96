#pragma once

#include "ui/base/StandardForm2.h"

class QDoubleSpinBox;
class QSpinBox;

namespace mivo::sales::quotas::forms {

// The dialog `quotierung`: one percentage for one month, for every order ticked in the main
// list (`curerg` of the session it runs in). OK quotes them and closes; "Abbrechen" closes.
class QuotierungDialog : public ui::StandardForm2 {
    Q_OBJECT
public:
    explicit QuotierungDialog(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    QDoubleSpinBox* quote = nullptr;
    QSpinBox* monat = nullptr;
    QSpinBox* jahr = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::quotas::forms
