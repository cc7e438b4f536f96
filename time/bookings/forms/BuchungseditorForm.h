#pragma once

#include "ui/base/StandardForm2.h"


namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::time::bookings::forms {

// `istzeit2(nid, nperid)`: one booking with its position and work step; OK attaches it to the
// person's working day and, for work steps, to a day plan, then saves everything in one commit.
// OK is not the default button: Enter never saves.
class BuchungseditorForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    BuchungseditorForm(const ui::FormSetup& setup, qint64 buchung, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void positionWaehlen();
    void positionZeigen();

    ui::BaseTextBox* datum = nullptr;
    ui::BaseCombo* art = nullptr;
    ui::BaseCombo* bereich = nullptr;
    ui::BaseLabel* position = nullptr;
    ui::BaseButton* positionKnopf = nullptr;
    ui::BaseCombo* arbeitsschritt = nullptr;
    ui::BaseTextBox* stunden = nullptr;
    ui::BaseEdit* bemerkung = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::bookings::forms
