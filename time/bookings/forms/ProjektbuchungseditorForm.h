#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseCombo;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::time::bookings::forms {

// `istzeit4(nid, nperid)`: one booking with cost centre, project, cost type and person; OK
// carries come and go times into the person's existing working day and saves in one commit.
// Project and cost type show in the project manner only. OK is not the default button.
class ProjektbuchungseditorForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    ProjektbuchungseditorForm(const ui::FormSetup& setup, qint64 buchung, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // The kind follows the chosen cost centre's type.
    void kostenstelleGewaehlt();

    ui::BaseTextBox* datum = nullptr;
    ui::BaseTextBox* beginn = nullptr;
    ui::BaseCombo* art = nullptr;
    ui::BaseCombo* kostenstelle = nullptr;
    ui::BaseTextBox* stunden = nullptr;
    ui::BaseEdit* bemerkung = nullptr;
    ui::BaseLabel* projektText = nullptr;
    ui::BaseCombo* projekt = nullptr;
    ui::BaseLabel* kostenartText = nullptr;
    ui::BaseCombo* kostenart = nullptr;
    ui::BaseCombo* werker = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::bookings::forms
