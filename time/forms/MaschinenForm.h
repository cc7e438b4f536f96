#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::time::forms {

// `maschinen2(id, folder)`: a person row that is a machine, with name, number, working-time
// model, percentage and whether it is planned; a new one is marked as a machine. Filed in the
// persons' folders (type 8).
class MaschinenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 8;
    MaschinenForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* name = nullptr;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseComboText* modell = nullptr;
    ui::BaseTextBox* prozent = nullptr;
    ui::BaseCheckBox* planung = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
