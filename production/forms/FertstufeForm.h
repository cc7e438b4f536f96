#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

// The production-stage form `fertstufe(id, folder)` (type 30): name, short name, the kind, the
// quality-check step and whether progress is tracked.
class FertstufeForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 30;
    FertstufeForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* kurz = nullptr;
    ui::BaseOptGrp* art = nullptr;
    ui::BaseComboText* qsSchritt = nullptr;
    ui::BaseCheckBox* verfolgen = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
