#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <vector>

namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

// The machine form `maschinen(id, folder)` (type 24): name, the sheet-part costing's defaults,
// work step, supplier, capacity group, working-time model and gas article.
class MaschinenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 24;
    MaschinenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* stundensatz = nullptr;
    std::vector<ui::BaseTextBox*> kosten;  // programme, set-up, pierce, set-up minutes
    std::vector<ui::BaseComboText*> verweise;  // step, supplier, capacity group, model, gas article
    ui::KatTreeView* ordner = nullptr;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
